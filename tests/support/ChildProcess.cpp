#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace testsupport
{
namespace
{
// The test program's process id, in the environment its death tests' children are started with.
constexpr const char* kProgramVariable = "CINDRAKE_TEST_PROGRAM_PID";

// Killed with the process that started it; if that one is already gone (it ended between the
// fork and here), at once.
void DieWithParent(pid_t parent)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(126);
}

void Tell(const std::string& text)
{
    const char* at = text.data();
    for (size_t left = text.size(); left > 0;)
    {
        const ssize_t written = write(STDERR_FILENO, at, left);
        if (written <= 0) return;
        at += written;
        left -= static_cast<size_t>(written);
    }
}
} // namespace

pid_t ForkChild()
{
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) DieWithParent(parent);
    return child;
}

int ChildKeeper::Kill()
{
    if (pid <= 0) return 0;
    kill(pid, SIGKILL);
    int status = 0;
    const pid_t waited = waitpid(pid, &status, 0);
    pid = -1;
    return waited > 0 ? status : 0;
}

int ChildKeeper::Wait()
{
    if (pid <= 0) return 0;
    int status = 0;
    const pid_t waited = waitpid(pid, &status, 0);
    pid = -1;
    return waited > 0 ? status : 0;
}

void EndChildAfter(std::chrono::seconds limit, const std::string& waitedFor)
{
    // A thread rather than a timer signal: the test's own signal handlers stay as they are. It
    // only writes and ends the process, both safe whatever the other threads hold (a child
    // stuck in exit's destructors included).
    const std::string told = "\nThe child process was still waiting for " + waitedFor + " after " +
                             std::to_string(limit.count()) + " s: it ends here, with 125.\n";
    std::thread(
        [limit, told]
        {
            std::this_thread::sleep_for(limit);
            Tell(told);
            _exit(125);
        })
        .detach();
}

ssize_t ReadFromChild(int fd, void* buffer, size_t size, const std::string& waitedFor, std::chrono::seconds limit)
{
    pollfd watched = {fd, POLLIN, 0};
    int ready;
    do
        ready = poll(&watched, 1, static_cast<int>(std::chrono::milliseconds(limit).count()));
    while (ready < 0 && errno == EINTR);
    if (ready == 0)
    {
        ADD_FAILURE() << "Gave up after " << limit.count() << " s waiting for " << waitedFor;
        errno = ETIMEDOUT;
        return -1;
    }
    return read(fd, buffer, size);
}

void GuardDeathTestChild(std::chrono::seconds limit)
{
    if (const char* program = std::getenv(kProgramVariable)) DieWithParent(static_cast<pid_t>(std::atoll(program)));
    EndChildAfter(limit, "its death test to end");
}

void MarkTestProgram()
{
    setenv(kProgramVariable, std::to_string(getpid()).c_str(), 1);
}
} // namespace testsupport
