#pragma once

// Encodes a clip as the bytes of a 16-bit PCM WAV file or an Ogg Vorbis
// stream. The Ogg stream has a fixed serial number and no comments that
// change, so equal clips give equal bytes.

#include "content/audio/generator/SampleSynth.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex::sampleaudio
{
std::vector<std::uint8_t> EncodeWav(const Clip& clip);
// False with a message in error when the encoder refuses the clip's format.
bool EncodeOggVorbis(const Clip& clip, std::vector<std::uint8_t>& out, std::string& error);

} // namespace Orvex::sampleaudio
