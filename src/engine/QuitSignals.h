#pragma once
// The system asking the game to end: a log-out or a shutdown (SIGTERM, followed by SIGKILL when
// the game takes too long), the terminal it runs in closing (SIGHUP), Ctrl+C (SIGINT).
//
// The handler only records the request; nothing is saved from inside it. The frame loop reads
// the request between two frames and ends the game as closing its window does: the world being
// played is saved with the player's files as one save, then the game shuts down and exits
// normally. Further signals while that runs are recorded and change nothing, so a second one
// never cuts the save short. A frame that cannot end (a display that does not answer) cannot take
// the request either: FrozenDisplay sees to that.
//
// A signal the game was started with ignored stays ignored: `nohup` and a script's background
// job start it so on purpose, to keep it running when the terminal goes or Ctrl+C is pressed.
// A write to an output nobody reads any more (the log piped into a program that has ended) fails
// instead of ending the game (SIGPIPE is ignored), so that nothing the game prints can cut a save
// short.
namespace Torvane::QuitSignals
{
// Installs the handler for SIGTERM, SIGHUP and SIGINT (SIGINT and SIGTERM only where there is no
// SIGHUP), except for those already ignored, and ignores SIGPIPE. Calling it again changes
// nothing.
void Install();
// The first signal that asked the game to end since the last Clear, or 0 when none did.
int Requested();
// Forgets the request.
void Clear();
// Waits until a signal has asked the game to end (returns at once when one has already) and
// returns it. For a thread of its own that must act on a request the frame loop cannot take; the
// frame loop itself reads Requested between two frames.
int WaitForRequest();
} // namespace Torvane::QuitSignals
