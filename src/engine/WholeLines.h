#pragma once
// The game's output is written by several threads at once (the main thread, the loading task, the
// warm-up threads), each line piece by piece (`std::cout << "Loaded Texture: " << path <<
// std::endl`). On the standard streams every piece goes out by itself, and a piece of another
// thread can land inside a line; people and scripts read the output line by line.
#include <cstdint>
#include <streambuf>

namespace Torvane
{
// A stream buffer put in front of another that hands it only whole lines. What a thread writes is
// kept in that thread's own unfinished line until its newline; then the line goes to the buffer
// behind, in one write and flushed, under one lock shared by every WholeLines (the standard
// output and error streams reach the same file when the game's output is logged). A flush of an
// unfinished line keeps it for its end; a line its thread leaves unfinished when it ends is handed
// on then, ended.
class WholeLines : public std::streambuf
{
public:
    // `target` must outlive this.
    explicit WholeLines(std::streambuf* target);
    ~WholeLines() override;
    WholeLines(const WholeLines&) = delete;
    WholeLines& operator=(const WholeLines&) = delete;

protected:
    // No put area: every piece comes here, from whichever thread writes it.
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    std::streambuf* const target;
    // Names this buffer in the threads' unfinished lines (an address could be reused).
    const uint64_t id;
};

// Puts a WholeLines in front of the buffers of std::cout, std::cerr and std::clog, for the rest of
// the process, and sends SFML's error stream through std::cerr's. Once, before any thread starts.
void WriteWholeLines();
} // namespace Torvane
