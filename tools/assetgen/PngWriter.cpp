/*
 * Encodes RGBA pixels as a PNG file using zlib directly. Both WritePng overloads push rows from
 * top to bottom through a RowEncoder, which filters each one, deflates it at once and keeps only
 * the compressed bytes and the previous row. Exactly as many rows as the declared height must go
 * in before Write, since the last one closes the zlib stream. Write then wraps the result in the
 * PNG chunks and saves it, and failures surface as std::runtime_error.
 */
#include "PngWriter.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace assetgen
{
namespace
{
// PNG stores its integers most significant byte first, whatever the machine's order: 288 becomes
// 00 00 01 20.
void PutBE(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// The length field counts the data alone, while the checksum covers the type and the data.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    PutBE(out, static_cast<uint32_t>(data.size()));
    // Kept as an index because the inserts may reallocate the vector and would invalidate a
    // pointer.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
    PutBE(out, static_cast<uint32_t>(crc));
}

// Compresses the filtered rows as they come, so that no full copy of a large image is kept.
// Every row but the first uses the "up" filter: the rows repeated by the nearest-neighbour scaling
// become runs of zeros.
class RowEncoder
{
public:
    // A row takes 4 bytes per pixel, and the filtered copy one more for the leading filter type:
    // 400 and 401 bytes for a width of 100.
    RowEncoder(const std::filesystem::path& file, unsigned width, unsigned height)
        : file_(file), width_(width), height_(height), previous_(static_cast<size_t>(width) * 4),
          filtered_(static_cast<size_t>(width) * 4 + 1)
    {
        // Checked before deflateInit, because the destructor doesn't run when a constructor
        // throws.
        if (width == 0 || height == 0) throw std::runtime_error("empty image " + file.string());
        if (deflateInit(&zs_, 6) != Z_OK) throw std::runtime_error("cannot compress " + file.string());
    }
    ~RowEncoder() { deflateEnd(&zs_); }
    // A copy would share zlib's internal state and release it twice.
    RowEncoder(const RowEncoder&) = delete;
    RowEncoder& operator=(const RowEncoder&) = delete;

    void AddRow(const uint8_t* rgba)
    {
        const size_t stride = static_cast<size_t>(width_) * 4;
        if (rows_ == 0)
        {
            filtered_[0] = 0;
            std::copy(rgba, rgba + stride, filtered_.begin() + 1);
        }
        else
        {
            filtered_[0] = 2;
            // The difference wraps modulo 256, as the filter expects: 10 below 250 is stored as
            // 16, and a reader gets 250 + 16 = 266, which is 10 again.
            for (size_t i = 0; i < stride; ++i)
                filtered_[1 + i] = static_cast<uint8_t>(rgba[i] - previous_[i]);
        }
        // Only after the loop, which still needs the row above.
        std::copy(rgba, rgba + stride, previous_.begin());
        // The counter is raised first, so the row that reaches the full height finishes the
        // stream.
        Feed(filtered_.data(), filtered_.size(), ++rows_ == height_ ? Z_FINISH : Z_NO_FLUSH);
    }

    // The same row again.
    void RepeatRow()
    {
        // An identical row differs by zero everywhere, and previous_ is already right. This needs
        // an AddRow before it.
        std::fill(filtered_.begin(), filtered_.end(), 0);
        filtered_[0] = 2;
        Feed(filtered_.data(), filtered_.size(), ++rows_ == height_ ? Z_FINISH : Z_NO_FLUSH);
    }

    void Write()
    {
        if (rows_ != height_) throw std::runtime_error("missing rows in " + file_.string());
        std::vector<uint8_t> header;
        PutBE(header, width_);
        PutBE(header, height_);
        header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, deflate, no interlace

        std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        Chunk(out, "IHDR", header);
        Chunk(out, "IDAT", packed_);
        Chunk(out, "IEND", {});

        std::filesystem::create_directories(file_.parent_path());
        std::ofstream stream(file_, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        // A failed open also leaves the stream in a failed state, so this one check covers both.
        if (!stream) throw std::runtime_error("cannot write " + file_.string());
    }

private:
    // Runs deflate until it leaves room in the buffer. A completely filled buffer may mean more
    // output is waiting, so it goes round again; if nothing was left, zlib reports Z_BUF_ERROR,
    // which is harmless here.
    void Feed(uint8_t* data, size_t size, int flush)
    {
        zs_.next_in = data;
        zs_.avail_in = static_cast<uInt>(size);
        uint8_t buffer[1 << 15];
        do
        {
            zs_.next_out = buffer;
            zs_.avail_out = sizeof(buffer);
            if (deflate(&zs_, flush) == Z_STREAM_ERROR)
                throw std::runtime_error("cannot compress " + file_.string());
            packed_.insert(packed_.end(), buffer, buffer + (sizeof(buffer) - zs_.avail_out));
        } while (zs_.avail_out == 0);
    }

    std::filesystem::path file_;
    unsigned width_, height_;
    unsigned rows_ = 0;
    std::vector<uint8_t> previous_, filtered_, packed_;
    // Zeroed so that deflateInit uses zlib's default allocators.
    z_stream zs_{};
};
} // namespace

void WritePng(const std::filesystem::path& file, unsigned width, unsigned height, const uint8_t* rgba)
{
    RowEncoder encoder(file, width, height);
    for (unsigned y = 0; y < height; ++y)
        encoder.AddRow(rgba + static_cast<size_t>(y) * width * 4);
    encoder.Write();
}

void WritePng(const std::filesystem::path& file, const Canvas& canvas, int scale)
{
    // A 72 x 22 canvas at scale 4 becomes 288 x 88. A scale of 0 gives an empty image, which the
    // encoder refuses.
    const unsigned w = static_cast<unsigned>(canvas.Width() * scale);
    const unsigned h = static_cast<unsigned>(canvas.Height() * scale);
    RowEncoder encoder(file, w, h);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
    for (int y = 0; y < canvas.Height(); ++y)
    {
        for (int x = 0; x < canvas.Width(); ++x)
        {
            const sf::Color c = canvas.Get(x, y);
            for (int i = 0; i < scale; ++i)
            {
                // Column 2 at scale 4 fills output pixels 8 to 11; its second copy starts at byte
                // 36.
                uint8_t* p = &row[(static_cast<size_t>(x) * scale + i) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        }
        encoder.AddRow(row.data());
        // Starts at 1 because AddRow has already written the first copy.
        for (int j = 1; j < scale; ++j)
            encoder.RepeatRow();
    }
    encoder.Write();
}
} // namespace assetgen
