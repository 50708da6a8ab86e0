// Outside audio bytes through the decoders' entry: the first byte picks the
// type the data is said to be, the rest is the file.

#include "platform/audio/AudioDecoding.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const int kTypes[] = {0, 10, 12, 13, 14, 17, 20, 21};
    platform::audio::DecodedAudio out;
    platform::audio::DecodeAudio(data + 1, size - 1, kTypes[data[0] % 8], out);
    return 0;
}
