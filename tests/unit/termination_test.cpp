/*
 * Checks that TerminationSignals turns each handled signal into its terminationRequested signal
 * through the Qt event loop, and that it puts back the handlers it replaced when it is destroyed.
 * QSignalSpy::wait runs the event loop for up to a second so the queued delivery can arrive.
 */
#include "platform/termination.h"

#include <QSignalSpy>
#include <csignal>
#include <gtest/gtest.h>

namespace {
// A handler of another part of the program, to see that it comes back.
volatile std::sig_atomic_t otherHandlerCalls = 0;
// The counter is volatile sig_atomic_t so the handler's write is seen. The increment is written as
// an assignment because compound operators on volatile are deprecated.
void otherHandler(int) {
    otherHandlerCalls = otherHandlerCalls + 1;
}
} // namespace

TEST(Termination, EachSignalArrivesThroughTheEventLoop) {
    for (const int number : TerminationSignals::Handled) {
        TerminationSignals watcher;
        QSignalSpy spy(&watcher, &TerminationSignals::terminationRequested);
        ASSERT_EQ(std::raise(number), 0);
        // The handler only wrote to the pipe: nothing has happened yet.
        EXPECT_EQ(spy.count(), 0) << number;
        EXPECT_FALSE(watcher.received());
        ASSERT_TRUE(spy.wait(1000)) << number;
        EXPECT_EQ(spy.at(0).at(0).toInt(), number);
        EXPECT_TRUE(watcher.received());
    }
}

TEST(Termination, ThePreviousHandlersComeBack) {
    struct sigaction other {
    }, saved{};
    other.sa_handler = otherHandler;
    sigemptyset(&other.sa_mask);
    // A counting SIGHUP handler is installed first, and the previous action is kept in saved so it
    // can be restored at the end.
    ASSERT_EQ(::sigaction(SIGHUP, &other, &saved), 0);
    otherHandlerCalls = 0;
    {
        TerminationSignals watcher;
        QSignalSpy spy(&watcher, &TerminationSignals::terminationRequested);
        // While the watcher lives, SIGHUP goes to the watcher, so the counter must stay 0.
        std::raise(SIGHUP);
        EXPECT_TRUE(spy.wait(1000));
        EXPECT_EQ(otherHandlerCalls, 0);
    }
    // The watcher is gone, so this raise reaches otherHandler. Under the default action SIGHUP
    // would end the test process.
    std::raise(SIGHUP);
    EXPECT_EQ(otherHandlerCalls, 1);
    ::sigaction(SIGHUP, &saved, nullptr);
}
