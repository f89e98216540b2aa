#pragma once
// Child processes a test starts (a game killed in the middle of a save, a second holder of a
// lock, a death test's game): none outlives the test program, and the test never waits for ever
// on one. A child that hangs on a fault must make its test fail, saying what it waited for, not
// hold the whole run until its time limit, and a test program killed at its time limit must not
// leave its children running behind it.
#include <chrono>
#include <string>

#include <sys/types.h>

namespace testsupport
{
// Long enough for a busy machine: a child that answers nothing for this long is taken as hung.
constexpr std::chrono::seconds kChildAnswerWait{180};

// fork() for a test: the child is killed (SIGKILL) as soon as the test program ends, however it
// ends. Returns what fork returns.
pid_t ForkChild();

// A child process of the test, killed (SIGKILL) and waited for when this goes: a test that ends
// early, on a failed assertion, leaves no child running behind it.
class ChildKeeper
{
public:
    explicit ChildKeeper(pid_t pid) : pid(pid) {}
    ~ChildKeeper() { Kill(); }
    ChildKeeper(const ChildKeeper&) = delete;
    ChildKeeper& operator=(const ChildKeeper&) = delete;
    // Kills it now and waits for it: its wait status (0 when there was no child any more).
    int Kill();
    // Waits for it to end by itself: its wait status (0 when there was no child any more).
    int Wait();

private:
    pid_t pid;
};

// In a child process (ForkChild's, or a death test's): the child ends with 125 once `limit` has
// passed, telling on its error output that it was still waiting for `waitedFor` (a death test
// shows that output in its failure).
void EndChildAfter(std::chrono::seconds limit, const std::string& waitedFor);

// read() on a pipe a child writes to, waiting at most `limit` for the first byte: on giving up
// the test fails, naming `waitedFor`, and -1 is returned with errno ETIMEDOUT.
ssize_t ReadFromChild(int fd, void* buffer, size_t size, const std::string& waitedFor,
                      std::chrono::seconds limit = kChildAnswerWait);

// A death test's child (the test program started again to run one death test): it dies with the
// program that started it, and ends after `limit` whatever its test waits for. TestMain calls it.
void GuardDeathTestChild(std::chrono::seconds limit);
// In the test program itself, before any test: what GuardDeathTestChild needs to know.
void MarkTestProgram();
} // namespace testsupport
