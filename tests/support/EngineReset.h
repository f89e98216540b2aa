#pragma once
// The engine's singletons, made on first use, as a fresh test program has them: each test starts
// from them as if it were the first of its program. The resource cache holds what was read by a
// path relative to a test's own folder (a picture missing there stays its fallback for every later
// test), the settings and the language hold what a test chose, and a frame left open by a test
// that ran an update without its drawing keeps its answers, and the keys noted, for the next one.
// The cache of what was read from the generated tree is kept: every test reads the same there.
namespace testsupport
{
// Puts them back as the program started with them. A game still running keeps its own (it is
// told as a fault of its test: see ProcessState).
void ResetEngine();
} // namespace testsupport
