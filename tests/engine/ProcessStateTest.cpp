// The test programs' own guard (support/TestMain.cpp, support/ProcessState.h): every test runs in
// one process with the others, in any order, so what one leaves changed is found, named and put
// back, and a program that ends in the middle of a test names that test.
#include "engine/QuitSignals.h"
#include "engine/Settings.h"
#include "support/ChildProcess.h"
#include "support/ProcessState.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::ProcessState;

namespace
{
// Xlib's handler setters, from the library the program has loaded (SFML's windows need it).
using XHandler = int (*)(void*, void*);
using SetXHandler = XHandler (*)(XHandler);
SetXHandler XSetter(const char* name)
{
    return reinterpret_cast<SetXHandler>(dlsym(RTLD_DEFAULT, name));
}
int SomeXHandler(void*, void*)
{
    return 0;
}
// A connection to the X display's socket (":N" listens on "/tmp/.X11-unix/XN"), as a library
// opens one; -1 when there is none to connect to.
int ConnectToTheDisplay(const std::string& display)
{
    const size_t colon = display.find(':');
    if (colon == std::string::npos) return -1;
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + number;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

// True when the descriptor is a socket connected to something.
bool Connected(int fd)
{
    sockaddr_storage peer = {};
    socklen_t length = sizeof peer;
    return getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0;
}

void OnSignal(int) {}

bool Names(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::ostringstream out;
    for (const std::string& line : lines)
        out << line << "\n";
    return out.str();
}
} // namespace

TEST(ProcessState, EachChangeATestLeavesIsNamedAndPutBack)
{
    const SetXHandler setError = XSetter("XSetErrorHandler");
    const SetXHandler setIOError = XSetter("XSetIOErrorHandler");
    ASSERT_NE(setError, nullptr) << "the X library is loaded with SFML's windows";
    ASSERT_NE(setIOError, nullptr);
    // The tests run under Xvfb; without a display there is no connection to leave open.
    const char* display = std::getenv("DISPLAY");
    const bool withDisplay = display && *display;
    const ProcessState before = ProcessState::Now();
    ASSERT_TRUE(before.Differences(ProcessState::Now()).empty()) << Joined(before.Differences(ProcessState::Now()));

    // What a test may leave behind, each as the tests of this project could.
    const std::string folder = std::filesystem::current_path().string();
    testsupport::TempWorkDir elsewhere(false);
    std::filesystem::current_path(std::filesystem::temp_directory_path()); // and never goes back
    umask(077);
    setenv("CINDRAKE_LEFT_BEHIND", "1", 1);
    struct sigaction handled = {};
    handled.sa_handler = OnSignal;
    sigemptyset(&handled.sa_mask);
    sigaction(SIGUSR1, &handled, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    setError(SomeXHandler);
    setIOError(SomeXHandler);
    std::ostringstream captured;
    std::cout.rdbuf(captured.rdbuf());
    std::cerr.setstate(std::ios::failbit);
    Torvane::QuitSignals::Install();
    ASSERT_EQ(std::raise(SIGTERM), 0);
    Torvane::Settings::Instance().UIScale = 0.5f;
    const int leftDescriptor = withDisplay ? ConnectToTheDisplay(display) : -1;
    ASSERT_EQ(leftDescriptor >= 0, withDisplay) << display << ": " << std::strerror(errno);

    const std::vector<std::string> found = before.Differences(ProcessState::Now());
    before.Restore();
    const std::vector<std::string> after = before.Differences(ProcessState::Now());
    EXPECT_TRUE(after.empty()) << "not put back:\n" << Joined(after);
    EXPECT_EQ(std::filesystem::current_path().string(), folder);
    EXPECT_EQ(Torvane::Settings::Instance().UIScale, 1.0f);
    // The server has let it go; its number is taken by a socket connected to nothing.
    if (withDisplay)
    {
        EXPECT_FALSE(Connected(leftDescriptor));
        close(leftDescriptor);
    }

    std::vector<std::string> named = {"the working folder",
                                      "the file mode mask",
                                      "the environment gained CINDRAKE_LEFT_BEHIND=1",
                                      "signal 10",
                                      "signal 13",
                                      "signal 15",
                                      "the blocked signals",
                                      "the X error handler",
                                      "the X fatal IO error handler",
                                      "what std::cout writes to",
                                      "the state of std::cerr",
                                      "the game's quit request",
                                      "the settings' UIScale (Settings::Instance): 1 -> 0.5"};
    if (withDisplay)
        named.push_back("a connection to the X display left open (descriptor " +
                        std::to_string(leftDescriptor) + ")");
    for (const std::string& what : named)
        EXPECT_TRUE(Names(found, what)) << what << " not named in:\n" << Joined(found);
    EXPECT_EQ(Torvane::QuitSignals::Requested(), 0);
    EXPECT_TRUE(std::cerr.good());
}

TEST(TestProgram, AProgramThatEndsInTheMiddleOfATestNamesThatTest)
{
    // The program started again with this test alone, told how to end in its middle: it ends
    // there, as Xlib's own handler of a lost connection ends it (exit) or as a crash does.
    if (const char* how = std::getenv("CINDRAKE_END_IN_THE_MIDDLE"))
    {
        if (std::string(how) == "crash") std::raise(SIGSEGV);
        std::exit(3);
    }
    // The program's own folder, which such an end leaves behind, is made in this test's.
    testsupport::TempWorkDir dir(false);
    const std::string name = "TestProgram.AProgramThatEndsInTheMiddleOfATestNamesThatTest";
    const std::string filter = "--gtest_filter=" + name;
    for (const char* how : {"exit", "crash"})
    {
        SCOPED_TRACE(how);
        int output[2];
        ASSERT_EQ(pipe(output), 0);
        const pid_t child = testsupport::ForkChild();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            dup2(output[1], STDOUT_FILENO);
            dup2(output[1], STDERR_FILENO);
            close(output[0]);
            close(output[1]);
            setenv("TMPDIR", dir.Path().c_str(), 1);
            setenv("CINDRAKE_END_IN_THE_MIDDLE", how, 1);
            execl("/proc/self/exe", "test program", filter.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(output[1]);
        testsupport::ChildKeeper keeper(child);
        std::string told;
        char buffer[4096];
        ssize_t n;
        while ((n = testsupport::ReadFromChild(output[0], buffer, sizeof buffer, "the test program's output")) > 0)
            told.append(buffer, static_cast<size_t>(n));
        close(output[0]);
        // Its output ends with it; one that never ends is not waited for.
        const int status = n < 0 ? keeper.Kill() : keeper.Wait();
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << told;
        EXPECT_NE(told.find("in the middle of " + name + ": that test did not finish"), std::string::npos) << told;
    }
}
