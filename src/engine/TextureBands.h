#pragma once
// Reads a PNG picture into a texture from the top down, a band of rows at a time: the whole
// picture is never held in memory (only one band is), nothing is cleared that is then written over,
// and the rows below those asked for can wait until someone needs them. The file stays open until
// the last row is read.
#include <SFML/Graphics/Texture.hpp>

#include <cstdio>
#include <memory>
#include <string>

namespace Torvane
{
class TextureBands
{
public:
    // Rows read and handed to the texture at once.
    static constexpr unsigned kBandRows = 64;

    TextureBands() = default;
    ~TextureBands();
    TextureBands(const TextureBands&) = delete;
    TextureBands& operator=(const TextureBands&) = delete;

    // Opens the picture and reads its header. False when the file is not a picture this reads
    // (not a PNG, interlaced, unreadable header): the caller reads it the ordinary way.
    bool Open(const std::string& file);
    // Reads rows into the texture until at least `rows` of them (at most the height) are in,
    // a band at a time. False when the file turns out damaged: the rows read so far stay, the
    // rest stays transparent, and nothing more is read.
    bool ReadTo(unsigned rows, sf::Texture& texture);
    // Reads the next band only (when rows remain). False as ReadTo.
    bool ReadBand(sf::Texture& texture);
    // Reads the next band, of at most `maxRows` rows, into `pixels` (room for kBandRows rows of
    // Width() x 4 bytes) without touching any texture: the rows read, 0 when none remain or the
    // file turns out damaged. The band's top row is RowsRead() before the call.
    unsigned ReadNext(unsigned char* pixels, unsigned maxRows = kBandRows);
    size_t BandBytes() const { return static_cast<size_t>(width) * 4 * kBandRows; }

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
    // One band of rows, allocated without being cleared: the reader writes every byte used.
    std::unique_ptr<unsigned char[]> band;
};
} // namespace Torvane
