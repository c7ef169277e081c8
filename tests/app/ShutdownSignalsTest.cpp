#include "app/ShutdownSignals.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace gridgami::app {
namespace {

// Before the watcher runs there is nothing to save: a signal ends the process as it would without the game.
TEST(ShutdownSignalsTest, ASignalBeforeTheWatcherEndsTheProcessAsBefore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ShutdownSignals signals;
            std::raise(SIGTERM);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

TEST(ShutdownSignalsTest, ASignalOnceWatchingAsksTheLoopToEndAndTheHandlersGoBackAfter) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            {
                ShutdownSignals signals;
                signals.StartWatching();
                std::raise(SIGINT);
                if (signals.Received() != SIGINT)
                    std::exit(1);
                signals.Acknowledge();
            }
            // The handler that was there before the instance (the default) is back.
            std::raise(SIGINT);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
}

} // namespace
} // namespace gridgami::app
