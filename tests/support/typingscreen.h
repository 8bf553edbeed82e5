// A fresh program with its windows created, for tests that run the typing screen.
#pragma once

#include "support/workdir.h"

#include <gtest/gtest.h>
#include <string>

class TypingScreenTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Writes the test text (bytes as stored) and shows the typing screen for it, active.
    void openTest(const std::string& text, int test);
    WorkDir dir;
};
