// The game's output is read line by line, by people and by scripts, while several of its threads
// write at once: no line of one thread may be cut by another's text.
#include "engine/WholeLines.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <SFML/System/Err.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <latch>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using Torvane::WholeLines;

namespace
{
constexpr int kThreads = 9;
constexpr int kLinesEach = 3000;

// Line `i` of thread `t`, written in pieces as the game writes its lines, with a flush in the
// middle: a stream that hands pieces on one by one gives the other threads every chance to cut it.
void WriteLine(std::ostream& out, int t, int i)
{
    out << "Loaded Texture: " << std::flush << "\"thread " << t << "\" line " << i << std::endl;
}

// Each line must be one that WriteLine writes, whole, and each thread's lines must all be there,
// in the order written.
void ExpectWholeLines(const std::string& text)
{
    const std::string prefix = "Loaded Texture: \"thread ";
    std::vector<int> next(kThreads, 0);
    std::vector<int> read(kThreads, 0);
    std::istringstream in(text);
    std::string line;
    std::string firstCut;
    int cut = 0;
    int outOfOrder = 0;
    while (std::getline(in, line))
    {
        int t = -1;
        int i = -1;
        int used = 0;
        const bool whole = line.compare(0, prefix.size(), prefix) == 0 &&
                           std::sscanf(line.c_str() + prefix.size(), "%d\" line %d%n", &t, &i, &used) == 2 &&
                           prefix.size() + static_cast<size_t>(used) == line.size() && t >= 0 && t < kThreads;
        if (!whole)
        {
            if (cut++ == 0) firstCut = line;
        }
        else
        {
            if (i != next[t]) ++outOfOrder;
            next[t] = i + 1;
            ++read[t];
        }
    }
    EXPECT_EQ(cut, 0) << "lines not whole, the first: " << firstCut;
    EXPECT_EQ(outOfOrder, 0) << "whole lines not following their thread's previous whole line";
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(read[t], kLinesEach) << "whole lines of thread " << t;
}
} // namespace

// As the game runs: its standard output, its error output and SFML's error stream all go to one
// file (a log made with `> game.log 2>&1`), written by threads that all start at once.
TEST(WholeLines, LinesWrittenByManyThreadsAtOnceStayWhole)
{
    testsupport::TempWorkDir dir(false);
    // What this program has written and not yet flushed would reach the child's log too.
    std::fflush(nullptr);
    const pid_t pid = testsupport::ForkChild();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        testsupport::EndChildAfter(testsupport::kChildAnswerWait, "its threads to write their lines");
        const int log = open("game.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log < 0 || dup2(log, STDOUT_FILENO) < 0 || dup2(log, STDERR_FILENO) < 0) _exit(2);
        Torvane::WriteWholeLines();
        std::ostream* const streams[] = {&std::cout, &std::cerr, &sf::err()};
        std::latch start(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back(
                [&, t]
                {
                    std::ostream& out = *streams[t % 3];
                    start.arrive_and_wait();
                    for (int i = 0; i < kLinesEach; ++i)
                        WriteLine(out, t, i);
                });
        for (std::thread& thread : threads)
            thread.join();
        _exit(0);
    }
    testsupport::ChildKeeper child(pid);
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the writing process ended with status " << status;
    std::ifstream in("game.log", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ExpectWholeLines(text.str());
}

// A flush keeps an unfinished line for its end; a thread that ends before the line's end hands it
// on ended, before any later line.
TEST(WholeLines, AnUnfinishedLineWaitsForItsEndOrItsThreadsEnd)
{
    std::stringbuf said;
    std::string afterFlush = "(not read)";
    {
        WholeLines lines(&said);
        std::ostream out(&lines);
        std::thread(
            [&]
            {
                out << "Loading" << std::flush;
                afterFlush = said.str();
            })
            .join();
        out << "Next" << std::flush;
        const std::string beforeEnd = said.str();
        out << " line" << std::endl;
        EXPECT_EQ(beforeEnd, "Loading\n");
    }
    EXPECT_EQ(afterFlush, "");
    EXPECT_EQ(said.str(), "Loading\nNext line\n");
}
