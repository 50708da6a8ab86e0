#pragma once

// AddVoice's body (SampleSynth.h): wraps the voice at the clip's end, so a
// note that rings past the end of a loop sounds again at its start.

#include <cmath>

namespace Orvex::sampleaudio
{
template <class Voice>
void AddVoice(Clip& clip, double start, double length, double gain, double pan, Voice voice)
{
    const std::size_t frames = clip.Frames();
    if (frames == 0)
        return;
    const std::size_t first = static_cast<std::size_t>(std::llround(start * clip.rate));
    const std::size_t count = static_cast<std::size_t>(std::llround(length * clip.rate));
    const double left = clip.channels == 2 ? std::sqrt(0.5 * (1.0 - pan)) : 1.0;
    const double right = std::sqrt(0.5 * (1.0 + pan));
    for (std::size_t i = 0; i < count; ++i)
    {
        const double value = gain * voice(static_cast<double>(i) / clip.rate);
        const std::size_t frame = (first + i) % frames;
        clip.At(frame, 0) += static_cast<float>(value * left);
        if (clip.channels == 2)
            clip.At(frame, 1) += static_cast<float>(value * right);
    }
}
} // namespace Orvex::sampleaudio
