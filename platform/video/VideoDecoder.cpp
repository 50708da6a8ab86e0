/*
 * Delivers a movie's pictures one at a time as tightly packed RGBA with times in seconds.
 * MediaStream finds and decodes the frames; NextFrame converts each with a scaler kept between
 * calls and copies the result into the caller's VideoFrame. Before a successful Open the getters
 * give zero and NextFrame and Rewind give false.
 */
#include "platform/video/VideoDecoder.h"

#include "platform/video/internal/MediaStream.h"


namespace platform
{
struct VideoDecoder::State : MediaStream
{
    SwsContext* scaler = nullptr;

    // Runs before the MediaStream destructor, so the function table is still at hand. It is null
    // when the libraries did not load, and then no scaler exists either.
    ~State()
    {
        if (av != nullptr)
            av->sws_freeContext(scaler);
    }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::string& path, std::string* error)
{
    Close();
    auto state = std::make_unique<State>();
    if (!state->Open(path, AVMEDIA_TYPE_VIDEO, "video", error))
        return false;
    if (state->codec->width <= 0 || state->codec->height <= 0)
    {
        if (error != nullptr)
            *error = "the video has no size";
        return false;
    }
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

// The stream's own length comes first, in its time base: 4 ticks of 1/10 s give 0.4. Otherwise the
// container's is used, in millionths of a second.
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
    if (!s.ReceiveFrame())
        return false;
    const int width = s.frame->width, height = s.frame->height;
    // Hands back the same scaler while size and pixel format stay the same, and otherwise frees it
    // and makes another, so the result must replace the stored pointer.
    s.scaler = s.av->sws_getCachedContext(s.scaler, width, height, AVPixelFormat(s.frame->format), width, height,
                                    AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (s.scaler == nullptr)
        return false;
    out.width = width;
    out.height = height;
    // A caller who passes the same VideoFrame again reuses its storage while the size stays the
    // same.
    out.rgba.resize(size_t(width) * size_t(height) * 4);
    std::uint8_t* planes[1] = {out.rgba.data()};
    const int strides[1] = {width * 4};
    s.av->sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, height, planes, strides);
    const AVStream* stream = s.format->streams[s.stream];
    const std::int64_t pts = s.frame->best_effort_timestamp;
    // Times count from the stream's start: with a start of 50, a stamp of 53 and ticks of 1/10 s
    // the time is 0.3. A frame without a stamp gets 0.
    out.time = pts == AV_NOPTS_VALUE ? 0.0
                                     : double(pts - (stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0)) *
                                           av_q2d(stream->time_base);
    s.av->av_frame_unref(s.frame);
    return true;
}

bool VideoDecoder::Rewind()
{
    if (!m_State)
        return false;
    // Flushing drops frames still held from the old position and lets a drained decoder take
    // packets again. The draining flag must go with it, or ReceiveFrame would give up as soon as
    // the decoder asked for input.
    m_State->av->avcodec_flush_buffers(m_State->codec);
    m_State->draining = false;
    return m_State->av->av_seek_frame(m_State->format, m_State->stream, 0, AVSEEK_FLAG_BACKWARD) >= 0;
}

} // namespace platform
