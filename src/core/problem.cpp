/*
 * Formats a problem as one line, showing the line number only when it is positive.
 */
#include "core/problem.h"

QString Problem::text() const {
    return line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what)
                    : QStringLiteral("%1: %2").arg(file, what);
}
