#pragma once

// A sound: decoded samples held in their own format (so they can be locked
// and edited), or a stream fed by a reader callback or decoded from its
// compressed bytes as it plays. Made by System::CreateSound, freed by Release.

#include "platform/audio/KitTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::audio
{
class System;
namespace internal
{
class StreamDecoder;
}

class Sound
{
public:
    Result Release();
    Result GetLength(unsigned int* length, int unit) const;
    // Type, sample format, channels and bits per sample.
    Result GetFormat(int* type, int* format, int* channels, int* bits) const;
    Result GetDefaults(float* frequency) const;
    Result GetMode(std::uint32_t* mode) const;
    Result SetMode(std::uint32_t mode);
    // Bytes of stored samples; the second region is always empty here.
    Result Lock(unsigned int offset, unsigned int length, void** first, void** second, unsigned int* firstLength,
                unsigned int* secondLength);
    Result Unlock(void* first, void* second, unsigned int firstLength, unsigned int secondLength);
    Result SetUserData(void* userData);
    Result GetUserData(void** userData) const;

    bool IsStream() const { return (m_Mode & kModeCreateStream) != 0; }
    std::uint64_t FrameCount() const { return m_Frames; }
    int Channels() const { return m_Channels; }
    // Frame `index` as floats, into at most two channels (left, right); false past the end.
    bool ReadFrame(std::uint64_t index, float& left, float& right);
    // `count` frames from `first` as interleaved float pairs (left, right); false past the end.
    bool ReadFrames(std::uint64_t first, unsigned int count, float* stereo);

private:
    friend class System;
    Sound() = default;
    ~Sound();
    bool FillUserStream(std::uint64_t index);
    bool Streams() const { return m_Reader != nullptr || m_Decoder != nullptr; }

    System* m_System = nullptr;
    std::uint32_t m_Mode = 0;
    int m_Type = kSoundTypeUnknown;
    int m_Format = kFormatNone;
    int m_Channels = 0;
    float m_Frequency = 0;
    std::uint64_t m_Frames = 0;
    std::vector<std::uint8_t> m_Samples;
    void* m_UserData = nullptr;
    bool m_Locked = false;

    // A stream fed by the reader callback or the decoder: float frames [m_StreamStart, m_StreamStart + buffered).
    PcmReadCallback m_Reader = nullptr;
    std::unique_ptr<internal::StreamDecoder> m_Decoder;
    PcmSetPositionCallback m_SetPosition = nullptr;
    std::vector<float> m_StreamBuffer;
    std::uint64_t m_StreamStart = 0;
    std::uint64_t m_StreamNext = 0;
};

} // namespace platform::audio
