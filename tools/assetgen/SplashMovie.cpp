// The splash movie "Splash/Brannoch.mov": three seconds of an ember emblem rising out of the dark
// and a band of light sweeping over it, MPEG-4 video in a QuickTime container, 640 x 360 at
// 25 frames a second, written with FFmpeg's libraries. It has no sound.
#include "AssetGen.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kFps = 25;
constexpr int kFrames = 75;

void Check(int result, const char* what)
{
    if (result < 0)
    {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(result, text, sizeof text);
        throw std::runtime_error(std::string("splash movie: ") + what + ": " + text);
    }
}

// One RGBA picture of the movie at frame `n`.
void Paint(std::vector<uint8_t>& rgba, int n)
{
    const float t = static_cast<float>(n) / (kFrames - 1);
    const float rise = std::min(1.0f, t * 2.0f);            // the emblem comes up in 1.5 s
    const float fade = t > 0.8f ? (1.0f - t) / 0.2f : 1.0f; // and everything fades at the end
    const float sweep = -0.3f + 1.6f * t;                   // the light band's centre, in widths
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const float u = static_cast<float>(x) / kWidth;
            const float v = static_cast<float>(y) / kHeight;
            // Dark violet ground, a touch lighter at the bottom.
            float r = 16 + 20 * v, g = 10 + 8 * v, b = 24 + 26 * v;
            // The emblem: a flame-shaped disc that rises into the centre.
            const float cx = 0.5f, cy = 0.5f + (1.0f - rise) * 0.35f;
            const float dx = (u - cx) * 16.0f / 9.0f, dy = v - cy;
            const float flame = dx * dx * 9.0f + (dy > 0 ? dy * dy * 6.0f : dy * dy * 2.2f);
            if (flame < 0.12f)
            {
                const float heat = 1.0f - flame / 0.12f;
                r = 180 + 75 * heat;
                g = 70 + 150 * heat * heat;
                b = 30 + 60 * heat * heat * heat;
            }
            // The sweeping band of light.
            const float band = std::max(0.0f, 1.0f - std::fabs(u + v * 0.3f - sweep) * 8.0f);
            r += 60 * band;
            g += 50 * band;
            b += 40 * band;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
            p[0] = static_cast<uint8_t>(std::clamp(r * fade, 0.0f, 255.0f));
            p[1] = static_cast<uint8_t>(std::clamp(g * fade, 0.0f, 255.0f));
            p[2] = static_cast<uint8_t>(std::clamp(b * fade, 0.0f, 255.0f));
            p[3] = 255;
        }
}

void Drain(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVPacket* packet)
{
    for (;;)
    {
        const int got = avcodec_receive_packet(codec, packet);
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
        Check(got, "encode");
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        Check(av_interleaved_write_frame(format, packet), "write frame");
    }
}

void Encode(const std::filesystem::path& file)
{
    AVFormatContext* format = nullptr;
    Check(avformat_alloc_output_context2(&format, nullptr, "mov", file.string().c_str()), "container");
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) throw std::runtime_error("splash movie: no MPEG-4 encoder");
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    codec->width = kWidth;
    codec->height = kHeight;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->time_base = AVRational{1, kFps};
    codec->framerate = AVRational{kFps, 1};
    codec->gop_size = 12;
    codec->bit_rate = 1500000;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(codec, encoder, nullptr), "open encoder");
    Check(avcodec_parameters_from_context(stream->codecpar, codec), "stream parameters");
    stream->time_base = codec->time_base;
    Check(avio_open(&format->pb, file.string().c_str(), AVIO_FLAG_WRITE), "open file");
    // Without an edit list every encoded frame is shown: players that honour one would drop
    // the last frame of this stream.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "use_editlist", "0", 0);
    Check(avformat_write_header(format, &options), "header");
    av_dict_free(&options);

    AVFrame* frame = av_frame_alloc();
    frame->format = codec->pix_fmt;
    frame->width = kWidth;
    frame->height = kHeight;
    Check(av_frame_get_buffer(frame, 0), "frame buffer");
    AVPacket* packet = av_packet_alloc();
    SwsContext* scale = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGBA, kWidth, kHeight, AV_PIX_FMT_YUV420P,
                                       SWS_BICUBIC, nullptr, nullptr, nullptr);
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    for (int n = 0; n < kFrames; ++n)
    {
        Paint(rgba, n);
        Check(av_frame_make_writable(frame), "frame writable");
        const uint8_t* source[1] = {rgba.data()};
        const int stride[1] = {kWidth * 4};
        sws_scale(scale, source, stride, 0, kHeight, frame->data, frame->linesize);
        frame->pts = n;
        Check(avcodec_send_frame(codec, frame), "send frame");
        Drain(codec, format, stream, packet);
    }
    Check(avcodec_send_frame(codec, nullptr), "flush");
    Drain(codec, format, stream, packet);
    Check(av_write_trailer(format), "trailer");

    sws_freeContext(scale);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avio_closep(&format->pb);
    avformat_free_context(format);
}
} // namespace

ASSETGEN(splash_movie, "splash movie")
{
    Encode(assetgen::Prepare(assets, "Splash/Brannoch.mov"));
}
