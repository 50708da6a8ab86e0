/*
 * Makes test signals as float samples, encodes them with libsndfile into a byte vector, and
 * measures the level of one channel. Encode gives libsndfile five callbacks that treat a
 * MemoryFile as the file, so no disk is involved. Each callback gets that MemoryFile back as its
 * user pointer, and reads, writes and seeks all share its one position.
 */
#include "tests/support/audio/TestSounds.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>

namespace audio_test
{
namespace
{
struct MemoryFile
{
    std::vector<std::uint8_t> bytes;
    sf_count_t position = 0;
};

sf_count_t Length(void* user)
{
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}
sf_count_t Seek(sf_count_t offset, int whence, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file->position : Length(user);
    // The position is not limited to the size. A seek past the end is kept, and a later Write
    // fills the gap with zeros.
    file->position = base + offset;
    return file->position;
}
sf_count_t Read(void* buffer, sf_count_t count, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    // Limited to what is left, and to 0 when the position is past the end. With 10 bytes, position
    // 8 and count 4, n is 2.
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, Length(user) - file->position));
    std::memcpy(buffer, file->bytes.data() + file->position, static_cast<std::size_t>(n));
    file->position += n;
    return n;
}
sf_count_t Write(const void* buffer, sf_count_t count, void* user)
{
    auto* file = static_cast<MemoryFile*>(user);
    const auto end = static_cast<std::size_t>(file->position + count);
    // Grows only when the write ends past the current size, so going back to rewrite a header
    // keeps the bytes after it. With 100 bytes, position 4 and count 4, end is 8 and nothing is
    // resized.
    if (file->bytes.size() < end)
        file->bytes.resize(end);
    std::memcpy(file->bytes.data() + file->position, buffer, static_cast<std::size_t>(count));
    file->position += count;
    return count;
}
sf_count_t Tell(void* user)
{
    return static_cast<MemoryFile*>(user)->position;
}
} // namespace

std::vector<float> Sine(float frequency, float amplitude, int rate, int frames)
{
    std::vector<float> out(static_cast<std::size_t>(frames));
    // The phase comes from the index, in double, instead of being accumulated, so rounding does
    // not build up over a long signal. At rate 48000 a 12000 Hz sine gives 0, amplitude, about 0,
    // -amplitude.
    for (int i = 0; i < frames; ++i)
        out[static_cast<std::size_t>(i)] =
            amplitude * static_cast<float>(std::sin(2.0 * M_PI * frequency * i / static_cast<double>(rate)));
    return out;
}

std::vector<float> WhiteNoise(float amplitude, int frames, unsigned int seed)
{
    // The same seed repeats the same noise, which keeps tests reproducible with a given standard
    // library.
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> distribution(-amplitude, amplitude);
    std::vector<float> out(static_cast<std::size_t>(frames));
    for (float& sample : out)
        sample = distribution(generator);
    return out;
}

std::vector<std::uint8_t> Encode(Container container, const std::vector<float>& samples, int channels, int rate)
{
    SF_INFO info = {};
    info.channels = channels;
    info.samplerate = rate;
    switch (container)
    {
    case Container::kWav16:
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        break;
    case Container::kWav32:
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_32;
        break;
    case Container::kOggVorbis:
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        break;
    case Container::kMp3:
        info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
        break;
    }
    MemoryFile file;
    SF_VIRTUAL_IO io = {&Length, &Seek, &Read, &Write, &Tell};
    SNDFILE* handle = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (handle == nullptr)
        throw std::runtime_error(sf_strerror(nullptr));
    if (container == Container::kOggVorbis || container == Container::kMp3)
    {
        // On a scale of 0 to 1; it has to be set before the first samples are written.
        double quality = 0.9;
        sf_command(handle, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    // In pieces: the Vorbis encoder behind one very long write fails.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    // Counted in frames, not floats, hence the factor of channels in the data offset. 150000
    // frames go out as 65536, 65536 and 18928.
    constexpr std::size_t kPiece = 65536;
    for (std::size_t at = 0; at < frames; at += kPiece)
        sf_writef_float(handle, samples.data() + at * static_cast<std::size_t>(channels),
                        static_cast<sf_count_t>(std::min(kPiece, frames - at)));
    // Closing flushes the encoder and completes the headers through the callbacks, so the bytes
    // are whole only after it, and file and io must still be alive here.
    sf_close(handle);
    return file.bytes;
}

double ChannelRms(const std::vector<float>& interleaved, int channels, int channel, std::size_t first,
                  std::size_t count)
{
    double sum = 0;
    for (std::size_t i = first; i < first + count; ++i)
    {
        // Frame i starts at i * channels: in stereo, channel 1 of frame 3 is element 7. The caller
        // must keep first + count within the frames present.
        const double v = interleaved[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
        sum += v * v;
    }
    // An empty range gives 0 instead of a division by zero. Whole cycles of a sine of amplitude
    // 0.5 give about 0.354.
    return count == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(count));
}

} // namespace audio_test
