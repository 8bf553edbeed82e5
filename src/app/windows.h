// The six windows of the program, created once and kept until the end.
#pragma once

struct Session;
class BackgroundWindow;
class TestMenu;
class TypingScreen;
class AccuracyGraph;
class SpeedGraph;
class PracticeOrGradedDialog;

// Each window is handed the windows it opens when it is created.
struct Windows {
    explicit Windows(Session& session);
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    BackgroundWindow* background = nullptr;
    TestMenu* menu = nullptr;
    TypingScreen* typing = nullptr;
    AccuracyGraph* accuracyGraph = nullptr;
    SpeedGraph* speedGraph = nullptr;
    PracticeOrGradedDialog* practiceOrGraded = nullptr;
};
