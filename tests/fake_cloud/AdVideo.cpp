#include "tests/fake_cloud/AdVideo.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <cstdint>

namespace fakecloud
{

namespace
{

struct Yuv
{
    std::uint8_t y, u, v;
};

// BT.601 studio range.
Yuv toYuv(int r, int g, int b)
{
    return {std::uint8_t((66 * r + 129 * g + 25 * b + 128) / 256 + 16),
            std::uint8_t((-38 * r - 74 * g + 112 * b + 128) / 256 + 128),
            std::uint8_t((112 * r - 94 * g - 18 * b + 128) / 256 + 128)};
}

bool drain(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVPacket* packet)
{
    while (avcodec_receive_packet(codec, packet) == 0)
    {
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        if (av_interleaved_write_frame(format, packet) < 0)
            return false;
    }
    return true;
}

void paint(AVFrame* frame, const AdVideoShape& shape, int index, int count)
{
    const Yuv field = toYuv(30, 40, 90);
    const Yuv bar = toYuv(240, 190, 40);
    const int filled = shape.width * (index + 1) / count;
    const int top = shape.height / 3, bottom = shape.height * 2 / 3;
    for (int row = 0; row < shape.height; ++row)
        for (int column = 0; column < shape.width; ++column)
        {
            const Yuv& c = row >= top && row < bottom && column < filled ? bar : field;
            frame->data[0][row * frame->linesize[0] + column] = c.y;
            if (row % 2 == 0 && column % 2 == 0)
            {
                frame->data[1][row / 2 * frame->linesize[1] + column / 2] = c.u;
                frame->data[2][row / 2 * frame->linesize[2] + column / 2] = c.v;
            }
        }
}

} // namespace

bool writeAdVideo(const std::string& path, const AdVideoShape& shape)
{
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "avi", path.c_str()) < 0)
        return false;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    bool ok = encoder != nullptr && stream != nullptr && codec != nullptr;
    if (ok)
    {
        codec->width = shape.width;
        codec->height = shape.height;
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        codec->time_base = AVRational{1, shape.framesPerSecond};
        codec->gop_size = shape.framesPerSecond;
        codec->bit_rate = 200000;
        av_opt_set_int(codec, "qscale", 3, AV_OPT_SEARCH_CHILDREN);
        ok = avcodec_open2(codec, encoder, nullptr) >= 0 &&
             avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
        stream->time_base = codec->time_base;
    }
    ok = ok && avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
         avformat_write_header(format, nullptr) >= 0;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    ok = ok && frame != nullptr && packet != nullptr;
    if (ok)
    {
        frame->format = codec->pix_fmt;
        frame->width = shape.width;
        frame->height = shape.height;
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    const int count = shape.seconds * shape.framesPerSecond;
    for (int i = 0; ok && i < count; ++i)
    {
        ok = av_frame_make_writable(frame) >= 0;
        if (!ok)
            break;
        paint(frame, shape, i, count);
        frame->pts = i;
        ok = avcodec_send_frame(codec, frame) >= 0 && drain(codec, format, stream, packet);
    }
    ok = ok && avcodec_send_frame(codec, nullptr) >= 0 && drain(codec, format, stream, packet) &&
         av_write_trailer(format) >= 0;
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (format->pb != nullptr)
        avio_closep(&format->pb);
    avformat_free_context(format);
    return ok;
}

} // namespace fakecloud
