/*
 * Supplies the arithmetic for synthesising clips: waveforms and envelopes are evaluated at one
 * moment, while the noise and the filter carry state from call to call. Normalize runs last, over
 * the finished mix.
 */
#include "content/audio/generator/SampleSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvex::sampleaudio
{
Clip MakeClip(int channels, int rate, double seconds)
{
    Clip clip;
    clip.channels = channels;
    clip.rate = rate;
    // Rounds to whole frames before multiplying by the channels, so no frame is left incomplete.
    clip.samples.assign(static_cast<std::size_t>(std::llround(seconds * rate)) * channels, 0.0f);
    return clip;
}

double NoteFrequency(int note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

double Sine(double phase)
{
    return std::sin(2.0 * std::numbers::pi * phase);
}

double SoftSquare(double phase)
{
    return Sine(phase) + Sine(3.0 * phase) / 3.0 + Sine(5.0 * phase) / 5.0;
}

double SoftSaw(double phase)
{
    double sum = 0.0;
    for (int harmonic = 1; harmonic <= 6; ++harmonic)
        sum += Sine(harmonic * phase) / harmonic;
    return sum * 0.6;
}

double Pluck(double t, double attack, double decay)
{
    if (t < 0.0)
        return 0.0;
    // With a zero attack this branch is never taken, which avoids dividing by zero.
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

double Gate(double t, double length, double attack, double release)
{
    if (t < 0.0 || t >= length)
        return 0.0;
    double level = 1.0;
    if (t < attack)
        level = t / attack;
    if (length - t < release)
        level = std::min(level, (length - t) / release);
    return level;
}

double Noise::Next()
{
    m_State = m_State * 1664525u + 1013904223u;
    // Keeps the upper 24 bits, so dividing by 2^23 gives 0 up to just under 2, shifted to [-1, 1).
    return static_cast<double>(m_State >> 8) / static_cast<double>(1u << 23) - 1.0;
}

double LowPass::Step(double input, double cutoff, int rate)
{
    // A cutoff of 0 makes k zero, and the output then holds its value.
    const double k = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / rate);
    m_Value += k * (input - m_Value);
    return m_Value;
}

void Normalize(Clip& clip, double peak)
{
    float largest = 0.0f;
    for (float sample : clip.samples)
        largest = std::max(largest, std::fabs(sample));
    // A silent clip stays as it is; scaling it would divide by zero.
    if (largest == 0.0f)
        return;
    const float scale = static_cast<float>(peak / largest);
    for (float& sample : clip.samples)
        sample *= scale;
}
} // namespace Orvex::sampleaudio
