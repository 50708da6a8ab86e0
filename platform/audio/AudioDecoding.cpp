/*
 * Picks a decoder for a block of encoded audio and returns its samples in one structure.
 * DecodeAudio trusts an explicit type and sniffs the bytes only when the type is unknown. On any
 * failure the output is reset, so callers never see partial samples.
 */
#include "platform/audio/AudioDecoding.h"

#include "platform/audio/internal/Decoders.h"

#include <cstring>

namespace platform::audio
{
std::uint64_t DecodedAudio::FrameCount() const
{
    // With 2-byte samples and 2 channels a frame is 4 bytes, so 4002 bytes give 1000 frames and
    // the odd 2 are dropped. A zero frame size gives 0 instead of a division by zero.
    const int frameBytes = BytesPerSample(format) * channels;
    return frameBytes > 0 ? samples.size() / static_cast<std::size_t>(frameBytes) : 0;
}

int SniffSoundType(const std::uint8_t* data, std::size_t size)
{
    auto startsWith = [&](std::size_t at, const char* magic)
    {
        const std::size_t n = std::strlen(magic);
        // The length test comes first, so short data is never read past its end; a mark at 1080
        // needs at least 1084 bytes.
        return size >= at + n && std::memcmp(data + at, magic, n) == 0;
    };
    if (startsWith(0, "OggS"))
        return kSoundTypeOggVorbis;
    // These containers share one type because the same libsndfile reader handles them.
    if (startsWith(0, "RIFF") || startsWith(0, "FORM") || startsWith(0, "fLaC") || startsWith(0, ".snd"))
        return kSoundTypeWAV;
    if (startsWith(0, "Extended Module:"))
        return kSoundTypeXM;
    if (startsWith(0, "IMPM"))
        return kSoundTypeIT;
    if (startsWith(44, "SCRM"))
        return kSoundTypeS3M;
    if (startsWith(1080, "M.K.") || startsWith(1080, "M!K!") || startsWith(1080, "FLT4"))
        return kSoundTypeMOD;
    // Without an ID3 tag, eleven set bits mark an MPEG frame: 0xFF, then 0xFB & 0xE0 = 0xE0. This
    // short pattern is tried last, after the longer marks.
    if (startsWith(0, "ID3") || (size >= 2 && data[0] == 0xFF && (data[1] & 0xE0) == 0xE0))
        return kSoundTypeMPEG;
    return kSoundTypeUnknown;
}

Result DecodeAudio(const std::uint8_t* data, std::size_t size, int type, DecodedAudio& out)
{
    out = DecodedAudio();
    if (data == nullptr || size == 0)
        return kErrFormat;
    if (type == kSoundTypeUnknown)
        type = SniffSoundType(data, size);
    Result result = kErrFormat;
    switch (type)
    {
    case kSoundTypeOggVorbis:
        result = internal::DecodeOggVorbis(data, size, out);
        break;
    case kSoundTypeMPEG:
    case kSoundTypeAudioQueue:
        result = internal::DecodeMpeg(data, size, out);
        break;
    case kSoundTypeWAV:
        result = internal::DecodeSndfile(data, size, out);
        break;
    case kSoundTypeIT:
    case kSoundTypeMOD:
    case kSoundTypeS3M:
    case kSoundTypeXM:
        result = internal::DecodeTracker(data, size, out);
        break;
    default:
        // Nothing announced itself: the general readers get a try.
        result = internal::DecodeSndfile(data, size, out);
        if (result != kOk)
            result = internal::DecodeTracker(data, size, out);
        break;
    }
    if (result != kOk)
    {
        out = DecodedAudio();
        return result;
    }
    // A type reported by the decoder wins; otherwise the requested or sniffed one is filled in,
    // which may still be unknown.
    if (out.type == kSoundTypeUnknown)
        out.type = type;
    return kOk;
}

} // namespace platform::audio
