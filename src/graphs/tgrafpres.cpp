/*
 * Builds the accuracy graph window as a frameless, silver, 630 by 438 dialog.
 */
#include "graphs/tgrafpres.h"

#include "platform/look.h"

Tgrafpres::Tgrafpres() {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle("Graf přesnosti");
    SetBackground(this, Colors::Silver);
    resize(630, 438);
}
