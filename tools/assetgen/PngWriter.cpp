#include "PngWriter.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace assetgen
{
namespace
{
void PutBE(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutBE(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
    PutBE(out, static_cast<uint32_t>(crc));
}
} // namespace

void WritePng(const std::filesystem::path& file, unsigned width, unsigned height, const uint8_t* rgba)
{
    if (width == 0 || height == 0) throw std::runtime_error("empty image " + file.string());
    const size_t stride = static_cast<size_t>(width) * 4;
    // Filter "up" (2) for every row but the first: flat areas and repeated rows become zeros.
    std::vector<uint8_t> raw((stride + 1) * height);
    for (unsigned y = 0; y < height; ++y)
    {
        uint8_t* row = &raw[(stride + 1) * y];
        const uint8_t* src = rgba + stride * y;
        if (y == 0)
        {
            row[0] = 0;
            std::copy(src, src + stride, row + 1);
            continue;
        }
        row[0] = 2;
        const uint8_t* above = src - stride;
        for (size_t i = 0; i < stride; ++i)
            row[1 + i] = static_cast<uint8_t>(src[i] - above[i]);
    }

    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        throw std::runtime_error("cannot compress " + file.string());
    packed.resize(packedSize);

    std::vector<uint8_t> header;
    PutBE(header, width);
    PutBE(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, deflate, no interlace

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});

    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!stream) throw std::runtime_error("cannot write " + file.string());
}

void WritePng(const std::filesystem::path& file, const Canvas& canvas, int scale)
{
    const unsigned w = static_cast<unsigned>(canvas.Width() * scale);
    const unsigned h = static_cast<unsigned>(canvas.Height() * scale);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < canvas.Height(); ++y)
    {
        uint8_t* row = &rgba[static_cast<size_t>(y) * scale * w * 4];
        for (int x = 0; x < canvas.Width(); ++x)
        {
            const sf::Color c = canvas.Get(x, y);
            for (int i = 0; i < scale; ++i)
            {
                uint8_t* p = row + (static_cast<size_t>(x) * scale + i) * 4;
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        }
        for (int j = 1; j < scale; ++j)
            std::copy(row, row + static_cast<size_t>(w) * 4, row + static_cast<size_t>(j) * w * 4);
    }
    WritePng(file, w, h, rgba.data());
}
} // namespace assetgen
