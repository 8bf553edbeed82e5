/*
 * Builds the paragraph-choice dialog as a frameless silver box, 523 by 42 pixels.
 */
#include "menu/tvybod.h"

#include "platform/look.h"

Tvybod::Tvybod() {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle("Vyběr odstavce - stiskněte číselnou klávesu");
    SetBackground(this, Colors::Silver);
    resize(523, 42);
}
