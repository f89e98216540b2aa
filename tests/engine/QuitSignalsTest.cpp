// The system's requests to end the game (a log-out or shutdown, a closed terminal, Ctrl+C) are
// recorded and end nothing by themselves; the first one is the one told, and more of them while
// the game saves change nothing. One the game was started with ignored stays ignored, and a
// write to an output nobody reads any more fails instead of ending the game. A thread may wait for
// a request: it wakes to the first one.
#include "engine/QuitSignals.h"
#include "support/ProcessState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include <signal.h>
#include <unistd.h>

namespace
{
using Handler = void (*)(int);

// The disposition the game is started with, as the program that starts it leaves it.
void StartWith(int signal, Handler handler)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

Handler Disposition(int signal)
{
    struct sigaction action = {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

constexpr int kEnding[] = {SIGTERM, SIGHUP, SIGINT};
} // namespace

TEST(QuitSignals, EachEndingSignalIsRecordedAndThoseAfterItChangeNothing)
{
    // The handlers are this test's: the tests after it find the signals as they were.
    testsupport::KeepProcessState keep;
    // As from a terminal, whatever started this test.
    for (const int signal : kEnding)
        StartWith(signal, SIG_DFL);
    Torvane::QuitSignals::Install();
    Torvane::QuitSignals::Install(); // twice is once
    for (const int signal : kEnding)
    {
        SCOPED_TRACE(signal);
        Torvane::QuitSignals::Clear();
        EXPECT_EQ(Torvane::QuitSignals::Requested(), 0);
        // Without the handler, the default action ends this test program here.
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_EQ(Torvane::QuitSignals::Requested(), signal);
        // The same again, then the others: the last one raised is never the first.
        ASSERT_EQ(std::raise(signal), 0);
        for (const int more : kEnding)
        {
            if (more != signal)
            {
                ASSERT_EQ(std::raise(more), 0);
            }
        }
        EXPECT_EQ(Torvane::QuitSignals::Requested(), signal);
    }
    Torvane::QuitSignals::Clear();
    EXPECT_EQ(Torvane::QuitSignals::Requested(), 0);
}

TEST(QuitSignals, ASignalTheGameWasStartedWithIgnoredStaysIgnored)
{
    const struct
    {
        const char* start;
        std::set<int> ignored;
    } cases[] = {
        {"from a terminal", {}},
        {"by nohup", {SIGHUP}},
        {"as a script's background job", {SIGINT}},
        {"with all three ignored", {SIGTERM, SIGHUP, SIGINT}},
    };
    testsupport::KeepProcessState keep;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.start);
        for (const int signal : kEnding)
            StartWith(signal, c.ignored.count(signal) ? SIG_IGN : SIG_DFL);
        Torvane::QuitSignals::Install();
        Torvane::QuitSignals::Install(); // a second call keeps what the first left
        for (const int signal : kEnding)
        {
            SCOPED_TRACE(signal);
            const bool ignored = c.ignored.count(signal) != 0;
            EXPECT_EQ(Disposition(signal) == SIG_IGN, ignored);
            Torvane::QuitSignals::Clear();
            // Neither ignored nor handled, the default action ends this test program here.
            ASSERT_EQ(std::raise(signal), 0);
            EXPECT_EQ(Torvane::QuitSignals::Requested(), ignored ? 0 : signal);
        }
    }
    Torvane::QuitSignals::Clear();
}

TEST(QuitSignals, AWriteToAnOutputNobodyReadsFailsAndEndsNothing)
{
    // The game's output piped into a program that has ended (`game | tee game.log`, then Ctrl+C,
    // which ends tee too): the first line printed on the signal must not end the game. The child
    // tells what became of it by its exit status.
    EXPECT_EXIT(
        {
            int ends[2];
            if (pipe(ends) != 0) std::_Exit(3);
            close(ends[0]);
            if (dup2(ends[1], STDOUT_FILENO) < 0) std::_Exit(3);
            StartWith(SIGPIPE, SIG_DFL);
            Torvane::QuitSignals::Install();
            std::cout << "Asked to end by signal 15: saving and shutting down." << std::endl;
            const bool refused = std::cout.bad();
            const bool writeFails = write(STDOUT_FILENO, "x\n", 2) < 0;
            std::_Exit(refused && writeFails ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(QuitSignals, AThreadWaitingForARequestWakesToTheFirstSignal)
{
    // What this test changes is put back at its end.
    constexpr int kChanged[] = {SIGTERM, SIGHUP, SIGINT, SIGPIPE};
    struct sigaction before[std::size(kChanged)] = {};
    for (size_t i = 0; i < std::size(kChanged); ++i)
        sigaction(kChanged[i], nullptr, &before[i]);
    for (const int signal : kEnding)
        StartWith(signal, SIG_DFL);
    Torvane::QuitSignals::Install();
    // A request since forgotten leaves its wake-up behind: it is no request.
    ASSERT_EQ(std::raise(SIGINT), 0);
    Torvane::QuitSignals::Clear();

    // Shared with the thread, which outlives the test should the signal never wake it.
    const auto woke = std::make_shared<std::promise<int>>();
    std::future<int> told = woke->get_future();
    std::thread([woke] { woke->set_value(Torvane::QuitSignals::WaitForRequest()); }).detach();
    EXPECT_EQ(told.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
        << "woke with nothing asked";
    ASSERT_EQ(std::raise(SIGHUP), 0);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_EQ(told.wait_for(std::chrono::seconds(30)), std::future_status::ready)
        << "the waiting thread was not woken by the signal";
    EXPECT_EQ(told.get(), SIGHUP);
    EXPECT_EQ(Torvane::QuitSignals::WaitForRequest(), SIGHUP) << "asked already: told at once";

    Torvane::QuitSignals::Clear();
    for (size_t i = 0; i < std::size(kChanged); ++i)
        sigaction(kChanged[i], &before[i], nullptr);
}
