// The six windows of the program, created once in this order and kept until the end.
#pragma once

class Tpodklad;
class TestMenu;
class TypingScreen;
class Tgrafpres;
class Tgrafrych;
class PracticeOrGradedDialog;

inline Tpodklad* podklad = nullptr;
inline TestMenu* testMenu = nullptr;
inline TypingScreen* typingScreen = nullptr;
inline Tgrafpres* grafpres = nullptr;
inline Tgrafrych* grafrych = nullptr;
inline PracticeOrGradedDialog* practiceOrGradedDialog = nullptr;

void CreateWindows();
void DestroyWindows();
