#pragma once
// Reads the video stream of a movie file frame by frame into RGBA pictures, over FFmpeg's
// libavformat, libavcodec and libswscale. Sound is not read. Knows nothing of the game.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Torvane
{
class MovieDecoder
{
public:
    MovieDecoder();
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // False (and nothing open) when the file is missing, holds no video stream or no decoder
    // reads it.
    bool Open(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const;

    unsigned Width() const { return width; }
    unsigned Height() const { return height; }

    // The next picture, width × height × 4 bytes, and its time in seconds from the start;
    // false at the end of the movie or on a read error.
    bool NextFrame(std::vector<uint8_t>& rgba, double& seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    unsigned width = 0;
    unsigned height = 0;
};
} // namespace Torvane
