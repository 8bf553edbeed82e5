// A report of the class results, opened so that it can never land on a student's file.
#pragma once

#include <QFile>
#include <QString>

// Opens a report file for writing, created or emptied. A file in the class directory or
// below it is refused however it is reached: the folder that the file lands in is opened
// and it and its parents are compared with the class directory by device and inode, a link
// given as the file is followed and its target checked the same way, and the file is
// opened without following a link, so nothing can change between the check and the write.
// An existing file with further hard links is not emptied either: one of them could be a
// student file. False with an error text.
bool openReportFile(const QString& file, const QString& classDir, QFile& out, QString& error);
