// The program's one window and its views, created once and kept until the end.
#pragma once

struct Session;
class Surface;
class TestMenu;
class TypingScreen;
class AccuracyGraph;
class SpeedGraph;
class PracticeOrGradedDialog;

// The surface is shown as it is created; each view is handed the views it opens when it is
// created.
struct Windows {
    explicit Windows(Session& session);
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    // Once the event loop runs, shows the test menu on the surface; when the menu returns
    // the surface closes, which ends the program.
    void start();

    Surface* surface = nullptr;
    TestMenu* menu = nullptr;
    TypingScreen* typing = nullptr;
    AccuracyGraph* accuracyGraph = nullptr;
    SpeedGraph* speedGraph = nullptr;
    PracticeOrGradedDialog* practiceOrGraded = nullptr;
};
