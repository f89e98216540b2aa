#pragma once
// What support/XDisplayRetry.cpp, compiled into every test program, notes of the connections it
// opens.
namespace testsupport
{
// True when the connection whose socket has this inode was opened by a library (SFML) rather than
// by the program's own code.
bool SharedByTheLibraries(unsigned long inode);
} // namespace testsupport
