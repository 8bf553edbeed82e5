// The course folder's files beside the tests: the school-bell schedule and the keyboard
// picture.
#pragma once

#include <QString>
#include <optional>
#include <vector>

// The bell times of the file "zvoneni", as hhmm numbers. Nothing when there is no such file,
// or when it cannot be read or is damaged, which is reported: the run then goes on without
// the bell panel.
std::optional<std::vector<int>> loadBellSchedule();

// Host path of the keyboard picture "obrklav.BMP".
QString keyboardPicturePath();
// Tells that the keyboard picture cannot be read.
void reportUnreadableKeyboardPicture();
