#pragma once
// A display server that is there but does not answer: a hung server or graphics driver, or one
// stopped as its session ends. The frame that waits on it never ends, so a request to end the
// game (QuitSignals), which the frame loop takes between two frames, would never be taken: the
// saves stay locked, nothing is saved, and the SIGKILL that a log-out sends after its wait loses
// everything played since the last save.
//
// A thread of its own watches for the first request, then asks the display server a question on
// a connection of its own, and again every second for as long as the game runs: a server that
// leaves a question unanswered for a few seconds is taken as frozen, and the display is let go
// (DisplayLoss::LetGo). The call the frame waits in then returns as it would had the server gone,
// and the game ends as it does without its display, on the main thread, between two frames: the
// world and the player's files saved once, the settings written, the lock on the saves freed, no
// further call to the server, exit 0 (1 when the save failed). The save is never made from the
// watching thread: the game's data is only ever touched where it always is.
//
// A display that answers is never let go, however long the game takes to end: a frame slowed by
// a busy machine takes the request when it comes, a world still loading is waited for and saved,
// a large save ends with the window closed as usual.
#include <chrono>
#include <functional>

namespace Torvane::FrozenDisplay
{
using Clock = std::chrono::steady_clock;

// How long the server has to answer a question before the display is taken as frozen. The first
// is asked at the request: a display already frozen then is let go this long after it.
inline constexpr std::chrono::milliseconds kEndWithin{3000};
// While the server answers and the game has not ended (a world loading, a large save), it is asked
// again this often.
inline constexpr std::chrono::milliseconds kAskEvery{1000};

// What the watch needs of the world around it.
struct Senses
{
    std::function<Clock::time_point()> now;
    std::function<void(Clock::time_point)> sleepUntil;
    // Asks the display server a question and waits for its answer until the time given: true once
    // it came, false when the time came first or the server could not be asked.
    std::function<bool(Clock::time_point)> answers;
};

// The steady clock, a sleep, and the server of DISPLAY asked on a connection of the watcher's own
// (opened at the first question, never one of the game's: those may be waiting on the server).
Senses RealSenses();

// From a request to end on: returns once a question has gone unanswered for kEndWithin, and never
// while the server answers. Returns when that question was asked.
Clock::time_point UntilFrozen(const Senses& senses);

// Starts the watch, once (later calls change nothing). After QuitSignals::Install. A sense left
// empty is the real one.
void Install(Senses senses = {});
} // namespace Torvane::FrozenDisplay
