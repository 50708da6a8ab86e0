/*
 * Turns a movie's sound into interleaved floats, keeping decoded samples the caller has not taken
 * yet. Read copies from that store and, once it is used up, has DecodeMore pull one more frame
 * through the shared MediaStream; AppendFrame then converts the codec's sample layout. Read yields
 * nothing until Open has succeeded, and the end of the sound is remembered until the next Open or
 * Close.
 */
#include "platform/video/MovieSoundDecoder.h"

#include "platform/video/internal/MediaStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform
{
struct MovieSoundDecoder::State : MediaStream
{
    int channels = 0;
    bool ended = false;
    std::vector<float> decoded; // interleaved frames not read yet, from `offset`
    // Counts floats, not frames: reading 100 stereo frames moves it by 200.
    std::size_t offset = 0;
};

namespace
{
// One sample of any of FFmpeg's sample formats as a float in -1..1.
float SampleAsFloat(const std::uint8_t* at, AVSampleFormat format)
{
    switch (format)
    {
    case AV_SAMPLE_FMT_U8:
        // Unsigned bytes have their silence at 128, so 0 becomes -1, 128 becomes 0 and 255 about
        // 0.992.
        return (static_cast<float>(*at) - 128.0f) / 128.0f;
    case AV_SAMPLE_FMT_S16:
    {
        std::int16_t value;
        // Copied rather than read through a cast pointer, as a byte pointer promises neither the
        // alignment nor the type of the wider sample.
        std::memcpy(&value, at, sizeof(value));
        return static_cast<float>(value) / 32768.0f;
    }
    case AV_SAMPLE_FMT_S32:
    {
        std::int32_t value;
        std::memcpy(&value, at, sizeof(value));
        return static_cast<float>(static_cast<double>(value) / 2147483648.0);
    }
    case AV_SAMPLE_FMT_S64:
    {
        std::int64_t value;
        std::memcpy(&value, at, sizeof(value));
        return static_cast<float>(static_cast<double>(value) / 9223372036854775808.0);
    }
    case AV_SAMPLE_FMT_FLT:
    {
        float value;
        std::memcpy(&value, at, sizeof(value));
        return value;
    }
    case AV_SAMPLE_FMT_DBL:
    {
        double value;
        std::memcpy(&value, at, sizeof(value));
        return static_cast<float>(value);
    }
    default:
        return 0.0f;
    }
}

void AppendFrame(const MediaFunctions& av, const AVFrame& frame, int channels, std::vector<float>& out)
{
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const AVSampleFormat packed = av.av_get_packed_sample_fmt(format);
    const bool planar = av.av_sample_fmt_is_planar(format) != 0;
    const int width = av.av_get_bytes_per_sample(packed);
    const int sourceChannels = frame.ch_layout.nb_channels;
    // Such a frame adds nothing, yet DecodeMore still reports success and Read simply goes on to
    // the next one.
    if (width <= 0 || sourceChannels <= 0)
        return;
    for (int i = 0; i < frame.nb_samples; ++i)
        for (int c = 0; c < channels; ++c)
        {
            // Source channels past the wanted count are dropped; if a frame has fewer, its last
            // one is repeated, so a mono frame fills both sides of a stereo output.
            const int channel = std::min(c, sourceChannels - 1);
            // Planar frames hold one array per channel, packed ones a single interleaved array.
            // For 16-bit stereo, sample 3 of channel 1 is at byte 3 * 2 = 6 of the second array
            // when planar, and at byte (3 * 2 + 1) * 2 = 14 when packed.
            const std::uint8_t* at =
                planar ? frame.extended_data[channel] + static_cast<std::ptrdiff_t>(i) * width
                       : frame.extended_data[0] + (static_cast<std::ptrdiff_t>(i) * sourceChannels + channel) * width;
            out.push_back(SampleAsFloat(at, packed));
        }
}
} // namespace

MovieSoundDecoder::MovieSoundDecoder() = default;
MovieSoundDecoder::~MovieSoundDecoder() = default;

bool MovieSoundDecoder::Open(const std::string& path, std::string* error)
{
    Close();
    auto state = std::make_unique<State>();
    // On failure the local state frees whatever was opened so far, and the decoder stays closed.
    if (!state->Open(path, AVMEDIA_TYPE_AUDIO, "sound", error))
        return false;
    if (state->codec->sample_rate <= 0 || state->codec->ch_layout.nb_channels <= 0)
    {
        if (error != nullptr)
            *error = "the sound has no rate or no channels";
        return false;
    }
    // Fixed for the whole file, so the output's frame size holds even if a later frame has another
    // channel count.
    state->channels = std::min(state->codec->ch_layout.nb_channels, 2);
    m_State = std::move(state);
    return true;
}

void MovieSoundDecoder::Close()
{
    m_State.reset();
}

bool MovieSoundDecoder::IsOpen() const
{
    return m_State != nullptr;
}

int MovieSoundDecoder::SampleRate() const
{
    return m_State ? m_State->codec->sample_rate : 0;
}

int MovieSoundDecoder::Channels() const
{
    return m_State ? m_State->channels : 0;
}

// Needs an open state, which Read checks first. A decoding error ends the sound just as the real
// end does.
bool MovieSoundDecoder::DecodeMore()
{
    State& s = *m_State;
    if (s.ended)
        return false;
    if (!s.ReceiveFrame())
    {
        s.ended = true;
        return false;
    }
    AppendFrame(*s.av, *s.frame, s.channels, s.decoded);
    s.av->av_frame_unref(s.frame);
    return true;
}

std::size_t MovieSoundDecoder::Read(float* out, std::size_t frames)
{
    if (!m_State)
        return 0;
    State& s = *m_State;
    const auto channels = static_cast<std::size_t>(s.channels);
    std::size_t written = 0;
    while (written < frames)
    {
        if (s.offset == s.decoded.size())
        {
            s.decoded.clear();
            s.offset = 0;
            if (!DecodeMore())
                break;
            // The frame may have brought no samples, so the store is tested again before copying.
            continue;
        }
        // AppendFrame adds whole output frames only, so this divides without a remainder.
        const std::size_t available = (s.decoded.size() - s.offset) / channels;
        // With 1024 stereo frames stored and 777 wanted, 777 are copied, offset becomes 1554 and
        // 247 frames wait for the next call.
        const std::size_t take = std::min(available, frames - written);
        std::copy_n(s.decoded.begin() + static_cast<std::ptrdiff_t>(s.offset), take * channels,
                    out + written * channels);
        s.offset += take * channels;
        written += take;
    }
    return written;
}

} // namespace platform
