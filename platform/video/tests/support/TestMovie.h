#pragma once

// Short movies made by the tests with FFmpeg's MPEG-4 encoder: one solid
// colour per frame, so a reader can tell the frames apart and their order.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::test
{
struct Colour
{
    std::uint8_t r, g, b;
};

// Writes an AVI file of width x height at the frame rate; false on failure.
bool WriteTestMovie(const std::string& path, const std::vector<Colour>& frames, int framesPerSecond, int width = 64,
                    int height = 48);

// The same with a sound track: 16-bit PCM, interleaved channels.
struct TestSound
{
    std::vector<std::int16_t> samples;
    int channels = 1;
    int sampleRate = 8000;
};
bool WriteTestMovieWithSound(const std::string& path, const std::vector<Colour>& frames, int framesPerSecond,
                             const TestSound& sound, int width = 64, int height = 48);

} // namespace platform::test
