#pragma once

// The few sound-making pieces the sample's clips are built from: tones,
// envelopes, seeded noise and a one-pole filter. Everything is a pure
// function of its arguments (noise of its seed), so a clip is the same bytes
// on every build.

#include <cstdint>
#include <vector>

namespace Orvex::sampleaudio
{
// Interleaved float samples in [-1, 1] at `rate` frames a second.
struct Clip
{
    int channels = 1;
    int rate = 22050;
    std::vector<float> samples;

    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    float& At(std::size_t frame, int channel) { return samples[frame * channels + channel]; }
};

Clip MakeClip(int channels, int rate, double seconds);

// Equal-tempered pitch of a MIDI note number (69 is 440 Hz).
double NoteFrequency(int note);

// Waveforms of a phase in cycles.
double Sine(double phase);
// A soft square: the first three odd harmonics.
double SoftSquare(double phase);
// A band-limited-enough saw: the first six harmonics.
double SoftSaw(double phase);

// 0 -> 1 over attack, then exponential decay with the given time constant;
// both in seconds from the note's start, 0 before it.
double Pluck(double t, double attack, double decay);
// Linear attack, hold, linear release over a note of `length` seconds.
double Gate(double t, double length, double attack, double release);

// Seeded white noise in [-1, 1] (a 32-bit linear congruential stream).
class Noise
{
public:
    explicit Noise(std::uint32_t seed) : m_State(seed) {}
    double Next();

private:
    std::uint32_t m_State;
};

// A one-pole low-pass whose cutoff may change every sample.
class LowPass
{
public:
    double Step(double input, double cutoff, int rate);

private:
    double m_Value = 0.0;
};

// Adds a tone to every channel of the clip: `voice(t)` for t in seconds
// from `start`, for `length` seconds, times `gain` (left/right balance by pan
// in [-1, 1] for stereo clips).
template <class Voice>
void AddVoice(Clip& clip, double start, double length, double gain, double pan, Voice voice);

// Scales the clip so its largest sample has magnitude `peak`.
void Normalize(Clip& clip, double peak);

} // namespace Orvex::sampleaudio

#include "content/audio/generator/SampleSynthVoice.h"
