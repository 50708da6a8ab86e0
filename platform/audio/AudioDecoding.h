#pragma once

// Turns encoded audio bytes (Ogg Vorbis, MPEG audio, WAV and the other
// libsndfile formats, tracker modules) into interleaved samples. This is the
// entry every outside byte stream goes through, so bad, short or hostile data
// must come back as an error, never as a crash or an unbounded allocation.

#include "platform/audio/KitTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::audio
{
struct DecodedAudio
{
    int format = kFormatNone; // SampleFormat of the bytes
    int channels = 0;
    int frequency = 0;
    int type = kSoundTypeUnknown; // what the data turned out to be
    std::vector<std::uint8_t> samples;

    std::uint64_t FrameCount() const;
};

// Longest decoded sound accepted: 20 minutes at 48 kHz.
constexpr std::uint64_t kMaxDecodedFrames = 48000ull * 60 * 20;

// Decodes the data as the given type; kSoundTypeUnknown looks at the data to
// find the type. kOk, kErrFormat (not that type, or damaged), kErrMemory (too long).
Result DecodeAudio(const std::uint8_t* data, std::size_t size, int type, DecodedAudio& out);

// The type the data's first bytes announce, or kSoundTypeUnknown.
int SniffSoundType(const std::uint8_t* data, std::size_t size);

} // namespace platform::audio
