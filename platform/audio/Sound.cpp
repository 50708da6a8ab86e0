/*
 * Turns a sound's data into left/right float pairs and gives access to its format, mode and raw
 * bytes. There are two paths: stored samples are converted straight from m_Samples, while streams
 * go through m_StreamBuffer, which FillUserStream refills from the decoder or the reader callback.
 * ReadFrame and ReadFrames choose between them with Streams(), which looks at the actual source
 * and not at the mode flag. Reading a stream moves its buffer and position, so a stream has a
 * single play position shared by whoever reads it.
 */
#include "platform/audio/Sound.h"

#include "platform/audio/System.h"
#include "platform/audio/internal/StreamDecoder.h"
#include "platform/audio/internal/SystemState.h"

#include <algorithm>
#include <cstring>
#include <emmintrin.h>

namespace platform::audio
{
namespace
{
// Converts one little-endian sample to a float by dividing by the format's full scale, so integer
// formats land in -1.0 up to just under 1.0. PCM16 16384, for example, gives 0.5. An unknown
// format reads as silence.
float SampleAt(const std::uint8_t* bytes, int format)
{
    switch (format)
    {
    case kFormatPCM8:
        return static_cast<float>(static_cast<std::int8_t>(bytes[0])) / 128.0f;
    case kFormatPCM16:
    {
        std::int16_t v;
        // Copied instead of cast, because a sample's bytes need not be aligned for its type.
        std::memcpy(&v, bytes, 2);
        return static_cast<float>(v) / 32768.0f;
    }
    case kFormatPCM24:
    {
        // The three bytes go into the top of the word and are shifted back down, which extends the
        // sign: FF FF FF becomes 0xFFFFFF00, then -1.
        const std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) << 8 |
                                                         static_cast<std::uint32_t>(bytes[1]) << 16 |
                                                         static_cast<std::uint32_t>(bytes[2]) << 24) >>
                               8;
        return static_cast<float>(v) / 8388608.0f;
    }
    case kFormatPCM32:
    {
        std::int32_t v;
        std::memcpy(&v, bytes, 4);
        return static_cast<float>(static_cast<double>(v) / 2147483648.0);
    }
    case kFormatFloat:
    {
        float v;
        std::memcpy(&v, bytes, 4);
        return v;
    }
    default:
        return 0.0f;
    }
}
// Four 16-bit samples to floats, as SampleAt scales them.
__m128 FourPcm16(const std::uint8_t* bytes)
{
    const __m128i samples = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
    // Pairing each sample with itself puts it in the upper half of a 32-bit lane, and the
    // arithmetic shift brings it down with its sign: 0x8000 becomes 0x80008000, then -32768, which
    // scales to -1.0.
    const __m128i widened = _mm_srai_epi32(_mm_unpacklo_epi16(samples, samples), 16);
    return _mm_mul_ps(_mm_cvtepi32_ps(widened), _mm_set1_ps(1.0f / 32768.0f));
}

// The leading frames of a 16-bit run in vector steps (stereo, or mono
// copied to both sides); advances past them and returns how many it did.
unsigned int ConvertPcm16(const std::uint8_t*& bytes, bool stereoSource, unsigned int count, float*& stereo)
{
    // Each step eats 8 bytes, which is two stereo frames or four mono ones. The rest is left to
    // the caller: of 7 frames, stereo does 6 and mono does 4.
    unsigned int done = 0;
    if (stereoSource)
        for (; done + 2 <= count; done += 2, bytes += 8, stereo += 4)
            _mm_storeu_ps(stereo, FourPcm16(bytes));
    else
        for (; done + 4 <= count; done += 4, bytes += 8, stereo += 8)
        {
            const __m128 mono = FourPcm16(bytes);
            // The low unpack gives m0 m0 m1 m1 and the high one m2 m2 m3 m3, so each mono sample
            // fills a left/right pair.
            _mm_storeu_ps(stereo, _mm_unpacklo_ps(mono, mono));
            _mm_storeu_ps(stereo + 4, _mm_unpackhi_ps(mono, mono));
        }
    return done;
}
} // namespace

Result Sound::Release()
{
    SystemState& state = m_System->State();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    // Voices still playing this sound are freed before it is deleted, so that no slot is left
    // pointing at it.
    for (ChannelSlot& slot : state.channels)
        if (slot.inUse && slot.sound == this)
            state.FreeSlot(slot);
    state.sounds.erase(std::remove(state.sounds.begin(), state.sounds.end(), this), state.sounds.end());
    delete this;
    return kOk;
}

Result Sound::GetLength(unsigned int* length, int unit) const
{
    if (length == nullptr)
        return kErrInvalidParameter;
    std::lock_guard<std::recursive_mutex> guard(m_System->State().lock);
    switch (unit)
    {
    // Fractions of a millisecond are dropped, and a sound without a frequency reports 0. At 44100
    // Hz, 22050 frames give 500.
    case kTimeUnitMs:
        *length = m_Frequency > 0 ? static_cast<unsigned int>(static_cast<double>(m_Frames) * 1000.0 / m_Frequency) : 0;
        return kOk;
    case kTimeUnitPCM:
        *length = static_cast<unsigned int>(m_Frames);
        return kOk;
    // Counts uncompressed bytes in m_Format, even for a compressed stream: 1000 stereo PCM16
    // frames give 4000.
    case kTimeUnitPCMBytes:
        *length =
            static_cast<unsigned int>(m_Frames * static_cast<std::uint64_t>(BytesPerSample(m_Format) * m_Channels));
        return kOk;
    default:
        return kErrInvalidParameter;
    }
}

Result Sound::GetFormat(int* type, int* format, int* channels, int* bits) const
{
    if (type != nullptr)
        *type = m_Type;
    if (format != nullptr)
        *format = m_Format;
    if (channels != nullptr)
        *channels = m_Channels;
    if (bits != nullptr)
        *bits = BytesPerSample(m_Format) * 8;
    return kOk;
}

Result Sound::GetDefaults(float* frequency) const
{
    if (frequency != nullptr)
        *frequency = m_Frequency;
    return kOk;
}

Result Sound::GetMode(std::uint32_t* mode) const
{
    *mode = m_Mode;
    return kOk;
}

Result Sound::SetMode(std::uint32_t mode)
{
    std::lock_guard<std::recursive_mutex> guard(m_System->State().lock);
    // The loop flags and the 2D/3D flags are two separate groups. A group is replaced only if the
    // argument names one of its flags, and other bits are ignored, so a sound cannot become a
    // stream or stop being one here.
    if ((mode & (kModeLoopOff | kModeLoopNormal)) != 0)
        m_Mode = (m_Mode & ~(kModeLoopOff | kModeLoopNormal)) | (mode & (kModeLoopOff | kModeLoopNormal));
    if ((mode & (kMode2D | kMode3D)) != 0)
        m_Mode = (m_Mode & ~(kMode2D | kMode3D)) | (mode & (kMode2D | kMode3D));
    return kOk;
}

Result Sound::Lock(unsigned int offset, unsigned int length, void** first, void** second, unsigned int* firstLength,
                   unsigned int* secondLength)
{
    if (first == nullptr || firstLength == nullptr)
        return kErrInvalidParameter;
    std::lock_guard<std::recursive_mutex> guard(m_System->State().lock);
    if (IsStream() || m_Samples.empty())
        return kErrBadCommand;
    // Rejecting this first keeps the subtraction below from wrapping. The length is then cut to
    // what is left: with 1000 bytes, offset 900 and length 200 yield 100.
    if (offset >= m_Samples.size())
        return kErrInvalidParameter;
    *first = m_Samples.data() + offset;
    *firstLength = static_cast<unsigned int>(std::min<std::size_t>(length, m_Samples.size() - offset));
    if (second != nullptr)
        *second = nullptr;
    if (secondLength != nullptr)
        *secondLength = 0;
    m_Locked = true;
    return kOk;
}

Result Sound::Unlock(void*, void*, unsigned int, unsigned int)
{
    // Lock hands out a pointer into m_Samples itself, so edits are already in place and the
    // arguments are not needed.
    m_Locked = false;
    return kOk;
}

Result Sound::SetUserData(void* userData)
{
    m_UserData = userData;
    return kOk;
}

Result Sound::GetUserData(void** userData) const
{
    *userData = m_UserData;
    return kOk;
}

// Defined here because the header only declares StreamDecoder, and destroying the unique_ptr needs
// the complete type.
Sound::~Sound() = default;

// Refills the buffer with the chunk that holds index. Callers use it only when index is not
// buffered already; false means that the decoder could not seek.
bool Sound::FillUserStream(std::uint64_t index)
{
    // Restarting from the top (a loop): the reader is told to go back.
    if (index < m_StreamStart && !m_Decoder)
    {
        if (m_SetPosition != nullptr)
            m_SetPosition(this, 0, 0, kTimeUnitPCM);
        // Later chunks are counted from frame 0 again, whether or not a callback was there to
        // rewind the reader.
        m_StreamNext = 0;
    }
    const auto width = static_cast<std::size_t>(m_Channels);
    // At most 16384 bytes per call: the reader's buffer holds 4096 floats.
    const std::size_t chunkFrames = 4096 / width;
    // The decoder goes straight to a frame outside the next chunk, wherever it is.
    if (m_Decoder && (index < m_StreamStart || index >= m_StreamNext + chunkFrames))
    {
        if (!m_Decoder->Seek(index))
            return false;
        m_StreamNext = index;
    }
    while (true)
    {
        // A reader callback can only move forward, so chunks are read and overwritten until one
        // covers index. The buffer is zeroed each time, which makes whatever a short read leaves
        // unfilled silent.
        m_StreamStart = m_StreamNext;
        m_StreamBuffer.assign(chunkFrames * width, 0.0f);
        if (m_Decoder)
            m_Decoder->Read(m_StreamBuffer.data(), static_cast<unsigned int>(chunkFrames));
        else
            m_Reader(this, m_StreamBuffer.data(), static_cast<unsigned int>(chunkFrames * width * 4));
        m_StreamNext += chunkFrames;
        if (index < m_StreamNext)
            return true;
    }
}

bool Sound::ReadFrame(std::uint64_t index, float& left, float& right)
{
    // For a stream, a frame count of 0 means that no end is known, so no index is refused.
    if (m_Frames != 0 && index >= m_Frames)
        return false;
    if (Streams())
    {
        // An empty buffer holds no frames, so the first read after PlaySound has cleared it always
        // refills.
        if (index < m_StreamStart ||
            index >= m_StreamStart + m_StreamBuffer.size() / static_cast<std::size_t>(m_Channels))
        {
            if (!FillUserStream(index))
                return false;
        }
        const float* frame = m_StreamBuffer.data() + (index - m_StreamStart) * static_cast<std::size_t>(m_Channels);
        left = frame[0];
        right = m_Channels > 1 ? frame[1] : frame[0];
        return true;
    }
    const int width = BytesPerSample(m_Format);
    const std::uint8_t* frame = m_Samples.data() + index * static_cast<std::uint64_t>(width * m_Channels);
    left = SampleAt(frame, m_Format);
    right = m_Channels > 1 ? SampleAt(frame + width, m_Format) : left;
    return true;
}

bool Sound::ReadFrames(std::uint64_t first, unsigned int count, float* stereo)
{
    if (Streams())
    {
        // A run of frames at a time out of the stream's buffer.
        const auto width = static_cast<std::size_t>(m_Channels);
        while (count > 0)
        {
            // Called for its side effect of buffering first and checking the end; the pair it
            // writes is written again by the loop below.
            if (!ReadFrame(first, stereo[0], stereo[1]))
                return false;
            const std::size_t buffered = m_StreamBuffer.size() / width - (first - m_StreamStart);
            // A run stops at the request, the buffer's end or the sound's end, whichever is
            // nearest. With 2048 frames buffered from 0, asking for 512 at frame 2000 copies 48,
            // then refills for the other 464.
            std::size_t run = std::min<std::size_t>(count, buffered);
            if (m_Frames != 0)
                run = std::min<std::size_t>(run, m_Frames - first);
            const float* frame = m_StreamBuffer.data() + (first - m_StreamStart) * width;
            const std::size_t rightOffset = width > 1 ? 1 : 0;
            for (std::size_t i = 0; i < run; ++i, frame += width)
            {
                stereo[i * 2] = frame[0];
                stereo[i * 2 + 1] = frame[rightOffset];
            }
            stereo += run * 2;
            first += run;
            count -= static_cast<unsigned int>(run);
        }
        return true;
    }
    // Stored sounds are all or nothing: of 1000 frames, 101 from frame 900 fail with nothing
    // written, where a stream would write the 100 it has before failing. The subtraction form
    // cannot overflow, since first is known to be below m_Frames.
    if (m_Frames == 0 || first >= m_Frames || count > m_Frames - first)
        return false;
    const int width = BytesPerSample(m_Format);
    const std::size_t frameBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(m_Channels);
    const std::uint8_t* bytes = m_Samples.data() + first * frameBytes;
    const std::size_t rightOffset = m_Channels > 1 ? static_cast<std::size_t>(width) : 0;
    // Captures by reference on purpose: after ConvertPcm16 has advanced bytes, stereo and count,
    // this loop carries on with just the leftover frames.
    auto convert = [&](auto sample)
    {
        for (unsigned int i = 0; i < count; ++i, bytes += frameBytes)
        {
            stereo[i * 2] = sample(bytes);
            stereo[i * 2 + 1] = sample(bytes + rightOffset);
        }
    };
    // The common formats get a loop of their own, where the conversion folds to a few instructions.
    switch (m_Format)
    {
    case kFormatPCM16:
        // With more than two channels the wanted samples are not adjacent, so the vector steps do
        // not apply and the plain loop does it all.
        if (m_Channels <= 2)
            count -= ConvertPcm16(bytes, m_Channels == 2, count, stereo);
        convert([](const std::uint8_t* b) { return SampleAt(b, kFormatPCM16); });
        break;
    case kFormatFloat:
        convert([](const std::uint8_t* b) { return SampleAt(b, kFormatFloat); });
        break;
    default:
        convert([this](const std::uint8_t* b) { return SampleAt(b, m_Format); });
        break;
    }
    return true;
}

} // namespace platform::audio
