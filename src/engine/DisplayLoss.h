#pragma once
// The display server going away under the game: the session ending, the server crashing or being
// stopped. Xlib tells a dead connection to its fatal IO error handler and, once that returns,
// ends the program on the spot, with everything played since the last save lost.
//
// Here the handler only records the loss, and each connection the game uses is told to return to
// its caller instead of ending the program: every X call after the loss fails quietly, the frame
// under way runs to its end, and between two frames the game ends as it does when its window is
// closed, with the world and the player's files saved once (Game::EndIfAsked, Game::Shutdown).
// Nothing may call the lost server after that: the window and everything drawn with it are left
// as they are, and the process ends without destroying them.
//
// A display that is there but does not answer (a hung server or driver, one stopped by its session)
// is let go of the same way when the game must end without it (LetGo): each connection the game
// opened is cut on this side, the call waiting on the server returns as it would had the server
// gone, and the game ends as above.
//
// One call Xlib never returns from: a thread that was waiting for an answer together with another
// one when the server went keeps waiting. Should that be the frame loop's thread, the game could
// never end: once the loss is known, the game has a while to take it in hand (Ending), after which
// the process ends at once with 1, nothing more saved, rather than hang with the saves locked.
//
// Only X11 has this; elsewhere Install and Watch do nothing and Lost stays false.
#include <chrono>

struct _XDisplay;

namespace Torvane::DisplayLoss
{
// Installs the handler. Calling it again changes nothing.
void Install();
// Has a connection return to its caller when it dies instead of ending the program. Every
// connection opened by the game is given here as it opens; null is ignored.
void Watch(_XDisplay* display);
// Protocol errors on this connection end nothing. For a connection whose requests name windows
// it does not own (the colour cursors'): a window closed by its owner just before its cursor
// arrives makes the server answer with an error, which means only that the cursor is not needed.
void IgnoreErrorsOn(_XDisplay* display);
// Watches the connection of the OpenGL context current on the calling thread: the window's,
// which SFML shares with its other windows, its textures and its keyboard and mouse. Nothing when
// no context is current.
void WatchCurrentContext();
// True once a connection to the display was lost.
bool Lost();
// The game has taken the loss in hand and is ending (or was ending already): the process is no
// longer ended for want of it.
void Ending();
// How long after the loss the game has to call Ending (30 seconds unless set).
void SetEndingDeadline(std::chrono::milliseconds deadline);
// Takes the display as lost: every connection given to Watch that is still open is cut (shut
// down on this side, never closed, so that its number is not given to another file meanwhile),
// which returns a call waiting on it with the connection's end, and Lost becomes true. Callable
// from any thread; calls nothing of the server. False where a cut connection would end the
// program instead (no X11, or an Xlib that cannot return from a dead connection): nothing is
// done there.
bool LetGo();
// True once LetGo cut the connections: the display was there but did not answer.
bool LetGone();
} // namespace Torvane::DisplayLoss
