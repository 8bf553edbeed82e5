// All text inside the program is single-byte Windows-1250 (std::string of cp1250 bytes).
// It becomes a QString only where a widget shows it or a file name is handed to the system.
#pragma once

#include <QString>
#include <string>
#include <string_view>

QString toQString(std::string_view cp1250);
// Characters that Windows-1250 cannot hold are dropped.
std::string toCp1250(const QString& text);
// Encodes one character; false when Windows-1250 has no byte for it.
bool toCp1250Char(QChar c, unsigned char& out);
