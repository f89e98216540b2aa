#pragma once
// What one test may change for every test after it in the same program: the working folder, the
// file mode mask, the environment, the signal dispositions and the blocked signals, the X
// library's error handlers, what the standard streams write to, the locale, the engine's records
// of a quit request and of a lost display, a game or the developer overlay's interface left
// running, a block registry of the test's own left in place of the shared one, the settings
// (Settings::Instance), and a connection to the X display left open. A test program runs its
// tests one after another in one process (and in any order, shuffled): a test that leaves any of
// these changed breaks the next one, far from its cause.
//
// Each test program checks every test with it (TestMain.cpp): the test that leaves something
// changed fails, naming what, and it is put back for the next one. A test that changes one on
// purpose (it installs the game's signal handlers) keeps a KeepProcessState for its length.
#include <memory>
#include <string>
#include <vector>

class BlockRegistry;
namespace Torvane
{
class Settings;
}

namespace testsupport
{
class ProcessState
{
public:
    static ProcessState Now();
    // What differs in `after` from this state, one line each; empty when nothing does.
    std::vector<std::string> Differences(const ProcessState& after) const;
    // Puts this state back (what can be: a stream's buffer, a handler, a folder...).
    void Restore() const;

private:
    struct Signal
    {
        int number = 0;
        void* handler = nullptr;
        unsigned long flags = 0;
        std::string mask;
    };
    std::string folder;
    unsigned mask = 0;
    std::vector<std::string> environment;
    std::vector<Signal> signals;
    std::string blocked;
    void* xErrorHandler = nullptr;
    void* xIOErrorHandler = nullptr;
    std::vector<void*> streamBuffers;
    std::vector<int> streamStates;
    std::vector<std::string> standardFiles; // what descriptors 0, 1 and 2 are (device and inode)
    std::string locale;
    std::string cppLocale;
    int quitRequest = 0;
    bool displayLost = false;
    bool gameRunning = false;
    bool overlayStarted = false;
    BlockRegistry* blocksInPlace = nullptr;
    // The settings in force, one "Key=value" line each (a fresh record's when none is made), and
    // the record to put back (none when none was made).
    std::vector<std::string> settings;
    std::shared_ptr<const Torvane::Settings> settingsRecord;
    std::vector<std::string> xConnections; // "descriptor:inode", sorted
};

// Keeps the process state it finds and puts it back when it goes.
class KeepProcessState
{
public:
    KeepProcessState() : kept(ProcessState::Now()) {}
    ~KeepProcessState() { kept.Restore(); }
    KeepProcessState(const KeepProcessState&) = delete;
    KeepProcessState& operator=(const KeepProcessState&) = delete;

private:
    ProcessState kept;
};
} // namespace testsupport
