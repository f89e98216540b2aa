#pragma once
// A display server that is there but does not answer: a hung server or graphics driver, or one
// stopped as its session ends. The frame that waits on it never ends, so a request to end the
// game (QuitSignals), which the frame loop takes between two frames, would never be taken: the
// saves stay locked, nothing is saved, and the SIGKILL that a log-out sends after its wait loses
// everything played since the last save.
//
// A thread of its own watches for the first request: when the game has not ended a few seconds
// after it, the display is let go (DisplayLoss::LetGo). The call the frame waits in then returns
// as it would had the server gone, and the game ends as it does without its display, on the main
// thread, between two frames: the world and the player's files saved once, the settings written,
// the lock on the saves freed, no further call to the server, exit 0 (1 when the save failed).
// The save is never made from the watching thread: the game's data is only ever touched where it
// always is. A game that is simply slow to end (a large save under way) loses nothing by it: only
// its window's teardown is skipped.
#include <chrono>
#include <functional>

namespace Torvane::FrozenDisplay
{
// How long the game has to end after a request before its display is taken as frozen: a frame
// that runs takes the request within one frame, and a save takes a second or two.
inline constexpr std::chrono::milliseconds kEndWithin{3000};

// What the watch waits for, on its own thread, between the request and letting go of the
// display: kEndWithin unless another wait is given (tests wait on a condition of their own).
using Grace = std::function<void()>;

// Starts the watch, once (later calls change nothing). After QuitSignals::Install.
void Install(Grace grace = {});
} // namespace Torvane::FrozenDisplay
