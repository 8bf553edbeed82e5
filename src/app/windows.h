// The six windows of the program, created once in this order and kept until the end.
#pragma once

struct Session;
class BackgroundWindow;
class TestMenu;
class TypingScreen;
class AccuracyGraph;
class SpeedGraph;
class PracticeOrGradedDialog;

// The windows reach each other through this; each is created when the ones before it exist,
// so a window may look up the later ones only once it runs.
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
