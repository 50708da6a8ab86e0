#pragma once

// Test signals and their encoded files, made in memory.

#include <cstdint>
#include <vector>

namespace audio_test
{
enum class Container
{
    kWav16,
    kWav32,
    kOggVorbis,
    kMp3,
};

// A sine of the given frequency and amplitude, mono, `frames` long.
std::vector<float> Sine(float frequency, float amplitude, int rate, int frames);
// Uniform white noise in -amplitude..amplitude, seeded.
std::vector<float> WhiteNoise(float amplitude, int frames, unsigned int seed);
// The interleaved samples encoded as a file of the container's format.
std::vector<std::uint8_t> Encode(Container container, const std::vector<float>& samples, int channels, int rate);

// A short tracker module of the kind: one sine sample struck once in the
// first row at speed 1, so it decodes to about a second of sound.
enum class Tracker
{
    kMod,
    kS3m,
    kIt,
    kXm,
};
std::vector<std::uint8_t> TrackerModule(Tracker tracker);

// RMS of one channel of interleaved samples over [first, first + count).
double ChannelRms(const std::vector<float>& interleaved, int channels, int channel, std::size_t first,
                  std::size_t count);

} // namespace audio_test
