// The race and menu effects: mono clips, short one-shots and the loops the
// race holds while a racer drives or a power-up runs.

#include "content/audio/generator/SampleClips.h"

#include <cmath>

namespace Orvex::sampleaudio
{
namespace
{
constexpr int kRate = 22050;

// Notes one after another, each `step` seconds apart ringing for `ring`.
Clip Arpeggio(std::initializer_list<int> notes, double step, double ring, double decay)
{
    Clip clip = MakeClip(1, kRate, step * (notes.size() - 1) + ring);
    double start = 0.0;
    for (int note : notes)
    {
        const double frequency = NoteFrequency(note);
        AddVoice(clip, start, ring, 0.5, 0.0,
                 [=](double t)
                 { return Pluck(t, 0.003, decay) * Gate(t, ring, 0.0, 0.02) * SoftSquare(frequency * t); });
        start += step;
    }
    Normalize(clip, 0.8);
    return clip;
}

Clip Beep(double frequency, double seconds)
{
    Clip clip = MakeClip(1, kRate, seconds);
    AddVoice(clip, 0.0, seconds, 1.0, 0.0,
             [=](double t)
             { return Gate(t, seconds, 0.005, 0.03) * (Sine(frequency * t) + 0.25 * Sine(2.0 * frequency * t)); });
    Normalize(clip, 0.7);
    return clip;
}
} // namespace

// Whole-hertz partials over one second, so the loop joins exactly.
Clip MakeEngineHum()
{
    Clip clip = MakeClip(1, kRate, 1.0);
    AddVoice(
        clip, 0.0, 1.0, 1.0, 0.0,
        [](double t)
        { return (1.0 + 0.15 * Sine(6.0 * t)) * (SoftSaw(55.0 * t) + 0.4 * Sine(110.0 * t) + 0.2 * Sine(167.0 * t)); });
    Normalize(clip, 0.6);
    return clip;
}

Clip MakeCoin()
{
    return Arpeggio({83, 88}, 0.07, 0.22, 0.08);
}

Clip MakePowerup()
{
    return Arpeggio({72, 76, 79, 84, 88}, 0.08, 0.3, 0.12);
}

Clip MakePowerupLoop()
{
    Clip clip = MakeClip(1, kRate, 1.0);
    AddVoice(clip, 0.0, 1.0, 1.0, 0.0,
             [](double t) { return (0.6 + 0.4 * Sine(4.0 * t)) * (Sine(880.0 * t) + 0.5 * Sine(1320.0 * t)); });
    Normalize(clip, 0.5);
    return clip;
}

// A mono clip from a tone whose pitch follows pitch(t) and seeded noise
// through a low-pass at cutoff(t), mixed sample by sample by mix(t, tone, hiss).
template <class Pitch, class Cutoff, class Mix>
Clip ToneAndNoise(double seconds, std::uint32_t seed, Pitch pitch, Cutoff cutoff, Mix mix)
{
    Clip clip = MakeClip(1, kRate, seconds);
    Noise noise(seed);
    LowPass filter;
    double phase = 0.0;
    for (std::size_t i = 0; i < clip.Frames(); ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        phase += pitch(t) / kRate;
        const double hiss = filter.Step(noise.Next(), cutoff(t), kRate);
        clip.At(i, 0) = static_cast<float>(mix(t, phase, hiss));
    }
    return clip;
}

// A rising sweep under noise whose filter opens as it goes.
Clip MakeBoost()
{
    const double seconds = 0.7;
    Clip clip = ToneAndNoise(
        seconds, 7u, [=](double t) { return 200.0 + 600.0 * t / seconds; },
        [=](double t) { return 300.0 + 4000.0 * t / seconds; },
        [=](double t, double phase, double hiss)
        { return Gate(t, seconds, 0.03, 0.2) * (0.5 * Sine(phase) + 0.8 * hiss); });
    Normalize(clip, 0.8);
    return clip;
}

// A noise burst over a falling thump.
Clip MakeCrash()
{
    const double seconds = 0.5;
    Clip clip = ToneAndNoise(
        seconds, 11u, [=](double t) { return 90.0 - 50.0 * t / seconds; }, [](double) { return 2500.0; },
        [](double t, double phase, double hiss)
        { return 1.5 * hiss * Pluck(t, 0.002, 0.09) + Pluck(t, 0.004, 0.12) * Sine(phase); });
    Normalize(clip, 0.9);
    return clip;
}

// A quick upward slide.
Clip MakeJump()
{
    const double seconds = 0.25;
    Clip clip = ToneAndNoise(
        seconds, 0u, [=](double t) { return 300.0 + 600.0 * t / seconds; }, [](double) { return 0.0; },
        [=](double t, double phase, double) { return Gate(t, seconds, 0.01, 0.1) * SoftSquare(phase); });
    Normalize(clip, 0.7);
    return clip;
}

Clip MakeCountdownBeep()
{
    return Beep(880.0, 0.2);
}

Clip MakeCountdownGo()
{
    return Beep(1760.0, 0.5);
}

Clip MakeFinish()
{
    return Arpeggio({72, 76, 79, 84, 79, 84}, 0.12, 0.5, 0.25);
}

Clip MakeClick()
{
    Clip clip = MakeClip(1, kRate, 0.04);
    AddVoice(clip, 0.0, 0.04, 1.0, 0.0, [](double t) { return Pluck(t, 0.001, 0.006) * SoftSquare(2000.0 * t); });
    Normalize(clip, 0.6);
    return clip;
}
} // namespace Orvex::sampleaudio
