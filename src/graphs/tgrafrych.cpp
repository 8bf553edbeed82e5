/*
 * Builds the speed graph window as a frameless, silver, 630 by 438 dialog.
 */
#include "graphs/tgrafrych.h"

#include "platform/look.h"

Tgrafrych::Tgrafrych() {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle("Graf rychlosti");
    SetBackground(this, Colors::Silver);
    resize(630, 438);
}
