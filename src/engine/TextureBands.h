#pragma once
// Reads a PNG picture from the top down, a band of rows at a time, into memory the caller gives
// (nothing is cleared that is then written over), as 8-bit RGBA rows whatever the file holds: the
// rows below those asked for can wait until someone needs them. The file stays open until the last
// row is read.
#include <cstdio>
#include <string>

namespace Torvane
{
class TextureBands
{
public:
    // Rows read at most by one call.
    static constexpr unsigned kBandRows = 64;

    TextureBands() = default;
    ~TextureBands();
    TextureBands(const TextureBands&) = delete;
    TextureBands& operator=(const TextureBands&) = delete;

    // Opens the picture and reads its header. False when the file is not a picture this reads
    // (not a PNG, interlaced, unreadable header): the caller reads it the ordinary way.
    bool Open(const std::string& file);
    // Reads the next band, of at most `maxRows` rows, into `pixels` (room for that many rows of
    // Width() x 4 bytes): the rows read, 0 when none remain or the file turns out damaged. The
    // band's top row is RowsRead() before the call.
    unsigned ReadNext(unsigned char* pixels, unsigned maxRows = kBandRows);

    unsigned Width() const { return width; }
    unsigned Height() const { return height; }
    unsigned RowsRead() const { return rowsRead; }
    bool Finished() const { return failed || rowsRead >= height; }
    bool Failed() const { return failed; }

private:
    void Close();

    std::FILE* file = nullptr;
    // libpng's read and info structures (void* keeps png.h out of this header).
    void* png = nullptr;
    void* info = nullptr;
    unsigned width = 0;
    unsigned height = 0;
    unsigned rowsRead = 0;
    bool failed = false;
};
} // namespace Torvane
