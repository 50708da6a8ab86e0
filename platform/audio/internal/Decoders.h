#pragma once

// One decoder per codec library; each returns kOk with at least one frame or
// an error code.

#include "platform/audio/AudioDecoding.h"

namespace platform::audio::internal
{
Result DecodeOggVorbis(const std::uint8_t* data, std::size_t size, DecodedAudio& out);
Result DecodeMpeg(const std::uint8_t* data, std::size_t size, DecodedAudio& out);
Result DecodeSndfile(const std::uint8_t* data, std::size_t size, DecodedAudio& out);
Result DecodeTracker(const std::uint8_t* data, std::size_t size, DecodedAudio& out);

} // namespace platform::audio::internal
