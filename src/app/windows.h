// The six windows of the program, created once in this order and kept until the end.
#pragma once

class BackgroundWindow;
class TestMenu;
class TypingScreen;
class AccuracyGraph;
class SpeedGraph;
class PracticeOrGradedDialog;

inline BackgroundWindow* backgroundWindow = nullptr;
inline TestMenu* testMenu = nullptr;
inline TypingScreen* typingScreen = nullptr;
inline AccuracyGraph* accuracyGraph = nullptr;
inline SpeedGraph* speedGraph = nullptr;
inline PracticeOrGradedDialog* practiceOrGradedDialog = nullptr;

void CreateWindows();
void DestroyWindows();
