#include "world/gen/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iostream>

namespace
{
void PutU32(std::string& out, uint32_t v)
{
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// Appends a chunk: length, type, data, CRC of type and data.
void PutChunk(std::string& out, const char type[4], const char* data, size_t size)
{
    PutU32(out, static_cast<uint32_t>(size));
    const size_t typeAt = out.size();
    out.append(type, 4);
    out.append(data, size);
    const uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(out.data() + typeAt), static_cast<uInt>(size + 4));
    PutU32(out, static_cast<uint32_t>(crc));
}
} // namespace

namespace PngWriter
{
std::string EncodeIndexed(int width, int height, const std::vector<sf::Color>& palette, const RowSource& rows,
                          int level)
{
    if (width <= 0 || height <= 0 || palette.empty() || palette.size() > 256) return {};

    // The image data: each row is a filter byte (0, none) and its indices, deflated as one stream.
    // Only runs of one byte are looked for: the pictures are runs of one colour, which this finds
    // as well as a search for every earlier string does (better, at a low level), in far less time.
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return {};
    std::string idat;
    std::vector<uint8_t> line(static_cast<size_t>(width) + 1, 0);
    std::vector<uint8_t> buffer(1 << 20);
    auto drain = [&](int flush)
    {
        do
        {
            zs.next_out = buffer.data();
            zs.avail_out = static_cast<uInt>(buffer.size());
            deflate(&zs, flush);
            idat.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - zs.avail_out);
        } while (zs.avail_out == 0);
    };
    for (int y = 0; y < height; y++)
    {
        line[0] = 0;
        rows(y, line.data() + 1);
        zs.next_in = line.data();
        zs.avail_in = static_cast<uInt>(line.size());
        drain(Z_NO_FLUSH);
    }
    drain(Z_FINISH);
    deflateEnd(&zs);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x03\x00\x00\x00", 5); // 8 bits, palette, deflate, no filter, no interlace
    PutChunk(png, "IHDR", header.data(), header.size());

    std::string colours;
    for (const sf::Color& c : palette)
    {
        colours.push_back(static_cast<char>(c.r));
        colours.push_back(static_cast<char>(c.g));
        colours.push_back(static_cast<char>(c.b));
    }
    PutChunk(png, "PLTE", colours.data(), colours.size());

    constexpr size_t kMaxChunk = size_t(1) << 30;
    for (size_t at = 0; at < idat.size(); at += kMaxChunk)
        PutChunk(png, "IDAT", idat.data() + at, std::min(kMaxChunk, idat.size() - at));
    PutChunk(png, "IEND", "", 0);
    return png;
}

bool WriteIndexed(const std::filesystem::path& file, int width, int height,
                  const std::vector<sf::Color>& palette, const RowSource& rows, int level)
{
    const std::string png = EncodeIndexed(width, height, palette, rows, level);
    if (png.empty())
    {
        std::cout << "Failed to encode image: " << file.string() << std::endl;
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
    {
        std::cout << "Failed to open file for writing: " << file.string() << std::endl;
        return false;
    }
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out)
    {
        std::cout << "Failed to write file: " << file.string() << std::endl;
        return false;
    }
    return true;
}
} // namespace PngWriter
