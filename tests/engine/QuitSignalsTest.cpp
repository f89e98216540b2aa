// The system's requests to end the game (a log-out or shutdown, a closed terminal, Ctrl+C) are
// recorded and end nothing by themselves; the first one is the one told, and more of them while
// the game saves change nothing.
#include "engine/QuitSignals.h"

#include <gtest/gtest.h>

#include <csignal>

TEST(QuitSignals, EachEndingSignalIsRecordedAndThoseAfterItChangeNothing)
{
    Torvane::QuitSignals::Install();
    Torvane::QuitSignals::Install(); // twice is once
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
    {
        SCOPED_TRACE(signal);
        Torvane::QuitSignals::Clear();
        EXPECT_EQ(Torvane::QuitSignals::Requested(), 0);
        // Without the handler, the default action ends this test program here.
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_EQ(Torvane::QuitSignals::Requested(), signal);
        // The same again, then the others: the last one raised is never the first.
        ASSERT_EQ(std::raise(signal), 0);
        for (const int more : {SIGTERM, SIGHUP, SIGINT})
            if (more != signal) ASSERT_EQ(std::raise(more), 0);
        EXPECT_EQ(Torvane::QuitSignals::Requested(), signal);
    }
    Torvane::QuitSignals::Clear();
    EXPECT_EQ(Torvane::QuitSignals::Requested(), 0);
}
