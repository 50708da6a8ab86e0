#include "platform/video/VideoDecoder.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace platform
{
struct VideoDecoder::State
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    bool draining = false;

    ~State()
    {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

namespace
{
std::string ErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = "";
    av_strerror(code, text, sizeof(text));
    return text;
}
} // namespace

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::string& path, std::string* error)
{
    Close();
    auto state = std::make_unique<State>();
    auto fail = [&](const std::string& why)
    {
        if (error != nullptr)
            *error = why;
        return false;
    };
    int result = avformat_open_input(&state->format, path.c_str(), nullptr, nullptr);
    if (result < 0)
        return fail("cannot open " + path + ": " + ErrorText(result));
    if ((result = avformat_find_stream_info(state->format, nullptr)) < 0)
        return fail("no stream information: " + ErrorText(result));
    const AVCodec* codec = nullptr;
    state->stream = av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (state->stream < 0 || codec == nullptr)
        return fail("no video stream");
    state->codec = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(state->codec, state->format->streams[state->stream]->codecpar);
    if ((result = avcodec_open2(state->codec, codec, nullptr)) < 0)
        return fail("cannot open the video decoder: " + ErrorText(result));
    if (state->codec->width <= 0 || state->codec->height <= 0)
        return fail("the video has no size");
    state->packet = av_packet_alloc();
    state->frame = av_frame_alloc();
    m_State = std::move(state);
    return true;
}

void VideoDecoder::Close()
{
    m_State.reset();
}

bool VideoDecoder::IsOpen() const
{
    return m_State != nullptr;
}

int VideoDecoder::Width() const
{
    return m_State ? m_State->codec->width : 0;
}

int VideoDecoder::Height() const
{
    return m_State ? m_State->codec->height : 0;
}

double VideoDecoder::Duration() const
{
    if (!m_State)
        return 0;
    const AVStream* stream = m_State->format->streams[m_State->stream];
    if (stream->duration != AV_NOPTS_VALUE)
        return double(stream->duration) * av_q2d(stream->time_base);
    if (m_State->format->duration != AV_NOPTS_VALUE)
        return double(m_State->format->duration) / AV_TIME_BASE;
    return 0;
}

bool VideoDecoder::NextFrame(VideoFrame& out)
{
    if (!m_State)
        return false;
    State& s = *m_State;
    for (;;)
    {
        const int received = avcodec_receive_frame(s.codec, s.frame);
        if (received == 0)
            break;
        if (received != AVERROR(EAGAIN) || s.draining)
            return false;
        // Feed the decoder the next packet of our stream, or start draining.
        bool fed = false;
        while (!fed)
        {
            if (av_read_frame(s.format, s.packet) < 0)
            {
                avcodec_send_packet(s.codec, nullptr);
                s.draining = true;
                fed = true;
            }
            else
            {
                if (s.packet->stream_index == s.stream)
                {
                    avcodec_send_packet(s.codec, s.packet);
                    fed = true;
                }
                av_packet_unref(s.packet);
            }
        }
    }
    const int width = s.frame->width, height = s.frame->height;
    s.scaler = sws_getCachedContext(s.scaler, width, height, AVPixelFormat(s.frame->format), width, height,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (s.scaler == nullptr)
        return false;
    out.width = width;
    out.height = height;
    out.rgba.resize(size_t(width) * size_t(height) * 4);
    std::uint8_t* planes[1] = {out.rgba.data()};
    const int strides[1] = {width * 4};
    sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, height, planes, strides);
    const AVStream* stream = s.format->streams[s.stream];
    const std::int64_t pts = s.frame->best_effort_timestamp;
    out.time = pts == AV_NOPTS_VALUE ? 0.0
                                     : double(pts - (stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0)) *
                                           av_q2d(stream->time_base);
    av_frame_unref(s.frame);
    return true;
}

bool VideoDecoder::Rewind()
{
    if (!m_State)
        return false;
    avcodec_flush_buffers(m_State->codec);
    m_State->draining = false;
    return av_seek_frame(m_State->format, m_State->stream, 0, AVSEEK_FLAG_BACKWARD) >= 0;
}

} // namespace platform
