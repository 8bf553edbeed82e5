#include "typing/tform1.h"

#include "platform/look.h"

#include <QLabel>

TForm1::TForm1() {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle("Psaní lekcí");
    SetBackground(this, Colors::Olive);
    resize(640, 480);
    predloha = new QLabel(this);
}
