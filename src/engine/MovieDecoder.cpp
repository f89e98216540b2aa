/*
 * Pulls compressed packets from a file, feeds those of one video stream to a decoder and converts
 * each finished picture to RGBA. Open builds the whole FFmpeg state before it is kept, and
 * NextFrame alternates between asking for a picture and supplying packets. At the end of the file
 * the decoder is drained, so pictures it still holds come out first.
 */
#include "MovieDecoder.h"

// FFmpeg's headers are plain C; without this the linker would look for C++ names.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace Torvane
{
struct MovieDecoder::Impl
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scale = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    double timeBase = 0.0;
    bool flushing = false;

    // The free calls accept null, so a state that was only partly built can be destroyed at any
    // step of Open.
    ~Impl()
    {
        sws_freeContext(scale);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

// Defined here, where Impl is complete, since unique_ptr needs the full type to delete it.
MovieDecoder::MovieDecoder() = default;
MovieDecoder::~MovieDecoder() = default;

bool MovieDecoder::IsOpen() const
{
    return impl != nullptr;
}

void MovieDecoder::Close()
{
    impl.reset();
    width = height = 0;
}

bool MovieDecoder::Open(const std::filesystem::path& file)
{
    Close();
    // Built aside and moved into impl last: each early return frees what was made so far and
    // leaves the decoder closed.
    auto next = std::make_unique<Impl>();
    if (avformat_open_input(&next->format, file.string().c_str(), nullptr, nullptr) < 0) return false;
    if (avformat_find_stream_info(next->format, nullptr) < 0) return false;
    const AVCodec* decoder = nullptr;
    next->stream = av_find_best_stream(next->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (next->stream < 0 || !decoder) return false;
    AVStream* stream = next->format->streams[next->stream];
    next->codec = avcodec_alloc_context3(decoder);
    if (!next->codec || avcodec_parameters_to_context(next->codec, stream->codecpar) < 0) return false;
    if (avcodec_open2(next->codec, decoder, nullptr) < 0) return false;
    if (next->codec->width <= 0 || next->codec->height <= 0) return false;
    // Seconds per timestamp tick: with a base of 1/90000, a timestamp of 180000 means 2.0 seconds.
    next->timeBase = av_q2d(stream->time_base);
    next->frame = av_frame_alloc();
    next->packet = av_packet_alloc();
    if (!next->frame || !next->packet) return false;
    width = static_cast<unsigned>(next->codec->width);
    height = static_cast<unsigned>(next->codec->height);
    impl = std::move(next);
    return true;
}

bool MovieDecoder::NextFrame(std::vector<uint8_t>& rgba, double& seconds)
{
    if (!impl) return false;
    Impl& m = *impl;
    for (;;)
    {
        const int got = avcodec_receive_frame(m.codec, m.frame);
        if (got == 0)
        {
            // A stream whose pictures change size is scaled back to the size it opened with.
            m.scale = sws_getCachedContext(m.scale, m.frame->width, m.frame->height,
                                           static_cast<AVPixelFormat>(m.frame->format),
                                           static_cast<int>(width), static_cast<int>(height), AV_PIX_FMT_RGBA,
                                           SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!m.scale) return false;
            rgba.resize(static_cast<size_t>(width) * height * 4);
            uint8_t* target[1] = {rgba.data()};
            // Rows are packed without padding, 2560 bytes for a width of 640, which is how
            // sf::Texture::update reads them.
            const int stride[1] = {static_cast<int>(width) * 4};
            sws_scale(m.scale, m.frame->data, m.frame->linesize, 0, m.frame->height, target, stride);
            const int64_t pts = m.frame->best_effort_timestamp;
            seconds = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts) * m.timeBase;
            av_frame_unref(m.frame);
            return true;
        }
        if (got == AVERROR_EOF) return false;
        if (got != AVERROR(EAGAIN)) return false;
        // After draining has begun there are no packets left to supply, so a request for more ends
        // the movie.
        if (m.flushing) return false;

        // The decoder wants more: the next packet of the video stream, or the end.
        bool sent = false;
        while (!sent)
        {
            if (av_read_frame(m.format, m.packet) < 0)
            {
                // A read error lands here as well as the end of the file. The null packet starts
                // the draining: later receive calls return the pictures held back for reordering,
                // then AVERROR_EOF.
                m.flushing = true;
                avcodec_send_packet(m.codec, nullptr);
                sent = true;
            }
            else
            {
                if (m.packet->stream_index == m.stream)
                {
                    if (avcodec_send_packet(m.codec, m.packet) < 0)
                    {
                        av_packet_unref(m.packet);
                        return false;
                    }
                    sent = true;
                }
                // Each read hands over a new packet reference, released here for packets of other
                // streams too; those leave sent false and the loop reads on.
                av_packet_unref(m.packet);
            }
        }
    }
}
} // namespace Torvane
