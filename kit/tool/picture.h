// The keyboard picture "obrklav.BMP": a Czech QWERTZ keyboard whose keys are coloured by
// the finger that types them, with a legend. The typing screen and the menu show it.
#pragma once

#include <QImage>

inline constexpr int KeyboardPictureWidth = 540;
inline constexpr int KeyboardPictureHeight = 380;

// Needs a QGuiApplication for the fonts.
QImage drawKeyboardPicture();
