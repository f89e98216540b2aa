/*
 * Takes a snapshot of what a test can change for the whole process, tells in words how two
 * snapshots differ, and puts an earlier one back. Now() gathers the values, much of them as text
 * so that they compare with plain equality; Differences() is called on the earlier snapshot with
 * the later one; Restore() takes a fresh snapshot of its own to find what has to be undone.
 * Environment and X connections are kept sorted, since both of those methods look entries up by
 * binary search. Taking a snapshot briefly replaces the file mode mask and the X handlers, so
 * other threads should be idle meanwhile.
 */
#include "support/ProcessState.h"

#include "engine/DisplayLoss.h"
#include "engine/Game.h"
#include "engine/QuitSignals.h"
#include "engine/Settings.h"
#include "support/TestServices.h"
#include "support/XDisplayRetry.h"

#include <imgui.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <locale>
#include <sstream>

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. The entries are "NAME=value" strings and the array
// ends with a null pointer.
extern char** environ;

namespace testsupport
{
namespace
{
// The X library is looked up rather than linked: not every test program uses it directly, and one
// that has not loaded it has no handler to change.
using XHandler = void*;
using SetHandlerFn = XHandler (*)(XHandler);

// Searches the libraries already loaded into the process and loads none, so the result is null in
// a program without Xlib.
SetHandlerFn XFunction(const char* name)
{
    return reinterpret_cast<SetHandlerFn>(dlsym(RTLD_DEFAULT, name));
}

// Xlib only tells its handler by replacing it: the one read is put straight back.
XHandler ReadXHandler(const char* setter)
{
    const SetHandlerFn set = XFunction(setter);
    if (!set) return nullptr;
    // A null argument makes Xlib install its default handler and return the one it replaces. Until
    // the next line runs, an X error would reach that default handler.
    const XHandler current = set(nullptr);
    set(current);
    return current;
}

// A null handler puts Xlib's default one in place; without Xlib nothing happens.
void PutXHandler(const char* setter, XHandler handler)
{
    if (const SetHandlerFn set = XFunction(setter)) set(handler);
}

// A sigset_t has no comparison of its own, so it becomes a list of numbers: SIGINT and SIGTERM
// together give "2 15 ". Restore() reads the numbers back from this text, so the format has to
// stay separated by blanks.
std::string SignalsIn(const sigset_t& set)
{
    std::string listed;
    for (int signal = 1; signal < NSIG; ++signal)
        if (sigismember(&set, signal) == 1) listed += std::to_string(signal) + " ";
    return listed;
}

// The C library sets this one itself on every handler it installs.
constexpr unsigned long kRestorer = 0x04000000;

std::string Pointer(const void* p)
{
    std::ostringstream out;
    out << p;
    return out.str();
}

// SIG_DFL and SIG_IGN are marker values rather than addresses of functions, so they are named
// before anything is printed as a handler.
std::string Disposition(const void* handler)
{
    if (handler == reinterpret_cast<void*>(SIG_DFL)) return "default";
    if (handler == reinterpret_cast<void*>(SIG_IGN)) return "ignored";
    return "handler " + Pointer(handler);
}

// Device and inode identify the open file whatever its path or descriptor, so a redirected
// descriptor shows, while one duplicated away and back compares equal.
std::string FileAt(int fd)
{
    struct stat info = {};
    if (fstat(fd, &info) != 0) return "closed";
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

// The descriptors of the process's connections to an X server (a socket whose other end is an X
// display's socket, named or abstract), each as "descriptor:inode". SFML's is left out: it shares
// one among its windows and OpenGL resources and closes it with the last of them, and the textures
// the engine keeps from one test to the next keep it open.
std::vector<std::string> XConnections()
{
    std::vector<std::string> found;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields no entries instead of an
    // exception. The descriptor this loop itself holds on the folder is listed too, and falls out
    // below because it is no socket.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error))
    {
        int fd = -1;
        try
        {
            fd = std::stoi(entry.path().filename().string());
        }
        catch (const std::exception&)
        {
            continue;
        }
        struct stat info = {};
        if (fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
        sockaddr_un peer = {};
        socklen_t length = sizeof peer;
        // Fails for a socket without a peer. That also passes over the unconnected sockets
        // LetGoOfXConnection() leaves behind, so a connection once let go of is not reported
        // again.
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sun_family != AF_UNIX)
            continue;
        // The length must come from the call, as an abstract name has no closing zero and an
        // unnamed peer returns the family alone, which gives 0 here. For "/tmp/.X11-unix/X0" the
        // call reports 20 bytes: 2 for the family, 17 for the path and its closing zero, so 18
        // remain. The kernel may report more than the structure holds, hence the limit below.
        const size_t pathLength =
            length > offsetof(sockaddr_un, sun_path) ? length - offsetof(sockaddr_un, sun_path) : 0;
        // An abstract name starts with a zero byte.
        const std::string path(peer.sun_path, std::min(pathLength, sizeof peer.sun_path));
        // Searched for anywhere in the name, because a folder or the zero byte of an abstract name
        // comes first.
        if (path.find("/.X11-unix/X") == std::string::npos || SharedByTheLibraries(info.st_ino)) continue;
        // With the inode in the entry, a descriptor number closed and reused for another
        // connection counts as a different one.
        found.push_back(std::to_string(fd) + ":" + std::to_string(info.st_ino));
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The record's values, one "Key=value" line each: those of its file, and those it keeps unsaved.
std::vector<std::string> SettingsLines(const Torvane::Settings& settings)
{
    // Differences() compares these lines by position, so their order must be the same for any two
    // records. Lines of the text without "=" carry no value and are dropped.
    std::vector<std::string> lines;
    std::istringstream text(settings.ToText());
    for (std::string line; std::getline(text, line);)
        if (line.find('=') != std::string::npos) lines.push_back(line);
    lines.push_back("ControllerIndex=" + std::to_string(settings.ControllerIndex));
    const sf::VideoMode& desktop = settings.DesktopMode;
    lines.push_back("DesktopMode=" + std::to_string(desktop.width) + "x" + std::to_string(desktop.height) +
                    "x" + std::to_string(desktop.bitsPerPixel));
    return lines;
}

// A fresh record's values, as the first test of a program finds them.
const std::vector<std::string>& FreshSettingsLines()
{
    // Worked out once, at the first call, and kept for the rest of the program. Getting a fresh
    // record means destroying the present one, so its values are copied out first and assigned to
    // a new record afterwards; where none existed, none is left behind.
    static const std::vector<std::string> fresh = []
    {
        std::optional<Torvane::Settings> kept;
        if (Torvane::Settings::Exists()) kept.emplace(Torvane::Settings::Instance());
        Torvane::Settings::Destroy();
        std::vector<std::string> lines = SettingsLines(Torvane::Settings::Instance());
        Torvane::Settings::Destroy();
        if (kept) Torvane::Settings::Instance() = *kept;
        return lines;
    }();
    return fresh;
}

std::string KeyOf(const std::string& line)
{
    // The first "=" divides the line, here and in ValueOf(): "A=b=c" has the key "A" and the value
    // "b=c".
    return line.substr(0, line.find('='));
}

std::string ValueOf(const std::string& line)
{
    return line.substr(line.find('=') + 1);
}

void LetGoOfXConnection(int fd)
{
    // dup2 closes the connection and puts the new socket under its number in one step, so no other
    // open can take the number in between. The spare descriptor is then closed. If no socket can
    // be made, the connection stays as it is.
    const int unconnected = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (unconnected < 0) return;
    dup2(unconnected, fd);
    close(unconnected);
}

// The order is shared with kStreamNames and with the buffers and states saved in a snapshot, which
// are matched by index; a stream added here needs its name there at the same place.
std::vector<std::ios*> Streams()
{
    return {&std::cout, &std::cerr, &std::clog, &std::cin};
}
const char* const kStreamNames[] = {"std::cout", "std::cerr", "std::clog", "std::cin"};
} // namespace

// Reads the signal mask of the calling thread, so snapshots to be compared should be taken on the
// same thread.
ProcessState ProcessState::Now()
{
    ProcessState state;
    // A working folder removed under the test still has a name to compare.
    std::vector<char> name(4096);
    state.folder = getcwd(name.data(), name.size()) ? name.data() : "(unknown: " + std::string(std::strerror(errno)) + ")";
    // The mask can be read only by setting another, so the old value goes straight back.
    state.mask = umask(022);
    umask(state.mask);
    for (char** entry = environ; entry && *entry; ++entry)
        state.environment.emplace_back(*entry);
    std::sort(state.environment.begin(), state.environment.end());
    for (int number = 1; number < NSIG; ++number)
    {
        // The system lets no program change these two.
        if (number == SIGKILL || number == SIGSTOP) continue;
        struct sigaction action = {};
        if (sigaction(number, nullptr, &action) != 0) continue; // kept by the C library for itself
        // On Linux sa_handler shares its storage with the three-argument sa_sigaction, so either
        // kind of handler is caught here; the SA_SIGINFO flag that tells them apart is kept among
        // the flags.
        state.signals.push_back({number, reinterpret_cast<void*>(action.sa_handler), action.sa_flags & ~kRestorer,
                                 SignalsIn(action.sa_mask)});
    }
    sigset_t blocked;
    // With no set given the first argument is ignored and the call just reads.
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    state.blocked = SignalsIn(blocked);
    state.xErrorHandler = ReadXHandler("XSetErrorHandler");
    state.xIOErrorHandler = ReadXHandler("XSetIOErrorHandler");
    for (std::ios* stream : Streams())
    {
        state.streamBuffers.push_back(stream->rdbuf());
        state.streamStates.push_back(stream->rdstate());
    }
    for (int fd = 0; fd <= 2; ++fd)
        state.standardFiles.push_back(FileAt(fd));
    // A null name asks without changing. The answer is copied because a later setlocale call may
    // overwrite it.
    const char* locale = std::setlocale(LC_ALL, nullptr);
    state.locale = locale ? locale : "";
    state.cppLocale = std::locale().name();
    state.quitRequest = Torvane::QuitSignals::Requested();
    state.displayLost = Torvane::DisplayLoss::Lost();
    state.gameRunning = Torvane::Game::Exists();
    state.overlayStarted = ImGui::GetCurrentContext() != nullptr;
    state.blocksInPlace = BlocksInPlace();
    if (Torvane::Settings::Exists())
    {
        // Both forms are kept: the lines for comparing and naming what changed, the copy for
        // putting the whole record back.
        state.settings = SettingsLines(Torvane::Settings::Instance());
        state.settingsRecord = std::make_shared<const Torvane::Settings>(Torvane::Settings::Instance());
    }
    else
        state.settings = FreshSettingsLines();
    state.xConnections = XConnections();
    return state;
}

// Returns one sentence for each difference, and an empty list when the snapshots agree.
std::vector<std::string> ProcessState::Differences(const ProcessState& after) const
{
    std::vector<std::string> found;
    if (after.folder != folder) found.push_back("the working folder: " + folder + " -> " + after.folder);
    if (after.mask != mask)
        found.push_back("the file mode mask: " + std::to_string(mask) + " -> " + std::to_string(after.mask));
    // Whole entries are compared, so a variable changed from A=1 to A=2 is reported twice: lost
    // A=1 and gained A=2.
    for (const std::string& entry : environment)
        if (!std::binary_search(after.environment.begin(), after.environment.end(), entry))
            found.push_back("the environment lost " + entry);
    for (const std::string& entry : after.environment)
        if (!std::binary_search(environment.begin(), environment.end(), entry))
            found.push_back("the environment gained " + entry);
    // Paired by number rather than by position, since Now() leaves out signals it could not read.
    for (const Signal& was : signals)
        for (const Signal& is : after.signals)
            if (is.number == was.number && (is.handler != was.handler || is.flags != was.flags || is.mask != was.mask))
                found.push_back("the disposition of signal " + std::to_string(was.number) + " (" +
                                strsignal(was.number) + "): " + Disposition(was.handler) + " -> " +
                                Disposition(is.handler) + ", flags " + std::to_string(was.flags) + " -> " +
                                std::to_string(is.flags) + ", mask [" + was.mask + "] -> [" + is.mask + "]");
    if (after.blocked != blocked) found.push_back("the blocked signals: [" + blocked + "] -> [" + after.blocked + "]");
    if (after.xErrorHandler != xErrorHandler)
        found.push_back("the X error handler: " + Pointer(xErrorHandler) + " -> " + Pointer(after.xErrorHandler));
    if (after.xIOErrorHandler != xIOErrorHandler)
        found.push_back("the X fatal IO error handler: " + Pointer(xIOErrorHandler) + " -> " +
                        Pointer(after.xIOErrorHandler));
    // The indexing relies on both snapshots coming from Now(), which fills one entry for each
    // stream.
    for (size_t i = 0; i < streamBuffers.size(); ++i)
    {
        if (after.streamBuffers[i] != streamBuffers[i])
            found.push_back(std::string("what ") + kStreamNames[i] + " writes to (its buffer)");
        if (after.streamStates[i] != streamStates[i])
            found.push_back(std::string("the state of ") + kStreamNames[i] + ": " + std::to_string(streamStates[i]) +
                            " -> " + std::to_string(after.streamStates[i]));
    }
    for (int fd = 0; fd <= 2; ++fd)
        if (after.standardFiles[fd] != standardFiles[fd])
            found.push_back("the file of descriptor " + std::to_string(fd) + ": " + standardFiles[fd] + " -> " +
                            after.standardFiles[fd]);
    if (after.locale != locale) found.push_back("the C locale: " + locale + " -> " + after.locale);
    if (after.cppLocale != cppLocale) found.push_back("the global C++ locale: " + cppLocale + " -> " + after.cppLocale);
    if (after.quitRequest != quitRequest)
        found.push_back("the game's quit request: " + std::to_string(quitRequest) + " -> " +
                        std::to_string(after.quitRequest));
    if (after.displayLost != displayLost) found.push_back("the game's record of a lost display");
    if (after.gameRunning != gameRunning)
        found.push_back(after.gameRunning ? "a game still running (Game::Instance, never shut down)"
                                          : "no game: the one that ran before the test was ended");
    if (after.overlayStarted != overlayStarted)
        found.push_back(after.overlayStarted ? "the overlay's interface (ImGui) still started (Overlay::Shutdown)"
                                             : "no overlay interface: the one started before the test was shut down");
    if (after.blocksInPlace != blocksInPlace)
        found.push_back("another block registry in place of the shared one (UseBlocks)");
    for (size_t i = 0; i < settings.size() && i < after.settings.size(); ++i)
        if (after.settings[i] != settings[i])
            found.push_back("the settings' " + KeyOf(settings[i]) + " (Settings::Instance): " +
                            ValueOf(settings[i]) + " -> " + ValueOf(after.settings[i]));
    for (const std::string& connection : after.xConnections)
        if (!std::binary_search(xConnections.begin(), xConnections.end(), connection))
            found.push_back("a connection to the X display left open (descriptor " +
                            connection.substr(0, connection.find(':')) + ")");
    for (const std::string& connection : xConnections)
        if (!std::binary_search(after.xConnections.begin(), after.xConnections.end(), connection))
            found.push_back("a connection to the X display that was open before was closed (descriptor " +
                            connection.substr(0, connection.find(':')) + ")");
    return found;
}

void ProcessState::Restore() const
{
    // Taken before anything is put back; its copies of the environment entries stay valid while
    // the loops below change the real ones.
    const ProcessState now = Now();
    if (now.folder != folder && chdir(folder.c_str()) != 0)
        std::cerr << "Could not go back to " << folder << ": " << std::strerror(errno) << std::endl;
    umask(mask);
    // Removing comes before setting. A variable changed from A=1 to A=2 has the entry A=2 unknown
    // to the snapshot, so A is unset here and set to 1 by the next loop; the other way round it
    // would end up missing.
    for (const std::string& entry : now.environment)
        if (!std::binary_search(environment.begin(), environment.end(), entry))
            unsetenv(entry.substr(0, entry.find('=')).c_str());
    for (const std::string& entry : environment)
    {
        const size_t equals = entry.find('=');
        setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
    for (const Signal& was : signals)
    {
        struct sigaction action = {};
        // Starts from the present action, so that fields not recorded keep their values when it is
        // written back.
        sigaction(was.number, nullptr, &action);
        if (reinterpret_cast<void*>(action.sa_handler) == was.handler && (action.sa_flags & ~kRestorer) == was.flags &&
            SignalsIn(action.sa_mask) == was.mask)
            continue;
        action.sa_handler = reinterpret_cast<void (*)(int)>(was.handler);
        action.sa_flags = static_cast<int>(was.flags);
        sigemptyset(&action.sa_mask);
        std::istringstream listed(was.mask);
        for (int signal; listed >> signal;)
            sigaddset(&action.sa_mask, signal);
        sigaction(was.number, &action, nullptr);
    }
    sigset_t blockedSet;
    sigemptyset(&blockedSet);
    std::istringstream listed(blocked);
    for (int signal; listed >> signal;)
        sigaddset(&blockedSet, signal);
    // Replaces the whole mask of the calling thread. A signal that arrived while the test blocked
    // it may be delivered at this call, so the dispositions have to be back in place first.
    pthread_sigmask(SIG_SETMASK, &blockedSet, nullptr);
    if (now.xErrorHandler != xErrorHandler) PutXHandler("XSetErrorHandler", xErrorHandler);
    if (now.xIOErrorHandler != xIOErrorHandler) PutXHandler("XSetIOErrorHandler", xIOErrorHandler);
    const std::vector<std::ios*> streams = Streams();
    for (size_t i = 0; i < streams.size(); ++i)
    {
        // Setting a buffer also clears the stream's state, so the state has to follow it. The
        // snapshot holds a bare pointer: the buffer it names must still exist.
        streams[i]->rdbuf(static_cast<std::streambuf*>(streamBuffers[i]));
        streams[i]->clear(static_cast<std::ios::iostate>(streamStates[i]));
    }
    if (now.locale != locale) std::setlocale(LC_ALL, locale.c_str());
    // "*" is the name of a locale that has none, and no locale can be built from it, so in that
    // case the present one stays.
    if (now.cppLocale != cppLocale && cppLocale != "*") std::locale::global(std::locale(cppLocale));
    if (quitRequest == 0) Torvane::QuitSignals::Clear();
    if (now.blocksInPlace != blocksInPlace) UseBlocks(blocksInPlace);
    // A running game's settings are its own.
    if (now.settings != settings && !Torvane::Game::Exists())
    {
        // The saved copy overwrites every value at once. Without a copy there was no record at the
        // time of the snapshot, and destroying the present one brings that back.
        if (settingsRecord)
            Torvane::Settings::Instance() = *settingsRecord;
        else
            Torvane::Settings::Destroy();
    }
    // A connection left open is let go of: the server forgets it and what it made (windows,
    // cursors), and the next test meets the server as it was. Its descriptor is replaced by a
    // socket connected to nothing rather than closed, so that its number is given to no file that
    // whoever kept the connection could still write to.
    for (const std::string& connection : now.xConnections)
        if (!std::binary_search(xConnections.begin(), xConnections.end(), connection))
            LetGoOfXConnection(std::stoi(connection.substr(0, connection.find(':'))));
    // The descriptors 0 to 2, a lost display, a game or an overlay left running cannot be put back
    // from here.
}
} // namespace testsupport
