// A fresh program with its windows created, for tests that run the typing screen.
#pragma once

#include "app/windows.h"
#include "core/session.h"
#include "support/workdir.h"

#include <QDateTime>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class TypingScreen;

class TypingScreenTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Writes the test text (bytes as stored) and shows the typing screen for it, active.
    void openTest(const std::string& text, int test);
    // Lets seconds of writing pass on the test's monotonic clock, with a timer tick each.
    void passSeconds(int seconds);
    // One timer tick that comes ms after the last one.
    void tickAfter(int ms);
    WorkDir dir_;
    Session session_;
    std::unique_ptr<Windows> windows_;
    TypingScreen* typingScreen_ = nullptr;
    // The clocks the typing screen reads: the monotonic milliseconds, and the time of day
    // (the real one while this is not valid).
    std::int64_t clockMs_ = 1'000'000;
    QDateTime now_;
};
