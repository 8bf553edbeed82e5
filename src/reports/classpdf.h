// The printable report of a class's results.
#pragma once

#include "core/classresults.h"

#include <QIODevice>
#include <vector>

// One A4 page per student: the results and a chart of net speed and error percentage.
bool writeClassPdf(const std::vector<ClassStudent>& students, QIODevice& out);
