// The two music loops: four bars of chords, each a pad under an arpeggio,
// with a bass note per bar; the race loop is faster and adds a hi-hat.

#include "content/audio/generator/SampleClips.h"

#include <array>

namespace Orvex::sampleaudio
{
namespace
{
constexpr int kRate = 22050;

using Chord = std::array<int, 3>; // MIDI notes, root first

struct Tune
{
    std::array<Chord, 4> chords;
    double barSeconds;
    int stepsPerBar;  // arpeggio notes a bar
    double stepDecay; // seconds
    bool hiHat;
};

void AddPad(Clip& clip, double start, double length, const Chord& chord)
{
    for (int i = 0; i < 3; ++i)
    {
        const double frequency = NoteFrequency(chord[i]);
        const double pan = (i - 1) * 0.4;
        AddVoice(clip, start, length, 0.10, pan,
                 [=](double t)
                 { return Gate(t, length, 0.08, 0.08) * (Sine(frequency * t) + 0.3 * Sine(frequency * 1.003 * t)); });
    }
}

void AddArpeggio(Clip& clip, double start, const Tune& tune, const Chord& chord)
{
    const double step = tune.barSeconds / tune.stepsPerBar;
    static const int kOrder[] = {0, 1, 2, 1};
    for (int i = 0; i < tune.stepsPerBar; ++i)
    {
        const int octave = i >= tune.stepsPerBar / 2 ? 24 : 12;
        const double frequency = NoteFrequency(chord[kOrder[i % 4]] + octave);
        const double pan = (i % 2 == 0) ? -0.3 : 0.3;
        AddVoice(clip, start + i * step, step * 3.0, 0.22, pan,
                 [=, &tune](double t) { return Pluck(t, 0.004, tune.stepDecay) * SoftSquare(frequency * t); });
    }
}

void AddBass(Clip& clip, double start, const Tune& tune, const Chord& chord)
{
    const double frequency = NoteFrequency(chord[0] - 12);
    const double half = tune.barSeconds / 2.0;
    for (int i = 0; i < 2; ++i)
        AddVoice(clip, start + i * half, half, 0.30, 0.0,
                 [=](double t) { return Pluck(t, 0.01, 0.25) * SoftSaw(frequency * t); });
}

void AddHiHat(Clip& clip, double start, const Tune& tune, std::uint32_t seed)
{
    const double step = tune.barSeconds / 8.0;
    for (int i = 0; i < 8; ++i)
    {
        Noise noise(seed + static_cast<std::uint32_t>(i));
        AddVoice(clip, start + i * step, 0.05, i % 2 == 0 ? 0.10 : 0.06, 0.2,
                 [&noise](double t) { return Pluck(t, 0.001, 0.012) * noise.Next(); });
    }
}

Clip MakeTune(const Tune& tune)
{
    Clip clip = MakeClip(2, kRate, tune.barSeconds * tune.chords.size());
    for (std::size_t bar = 0; bar < tune.chords.size(); ++bar)
    {
        const double start = bar * tune.barSeconds;
        AddPad(clip, start, tune.barSeconds, tune.chords[bar]);
        AddArpeggio(clip, start, tune, tune.chords[bar]);
        AddBass(clip, start, tune, tune.chords[bar]);
        if (tune.hiHat)
            AddHiHat(clip, start, tune, 1000u + static_cast<std::uint32_t>(bar) * 16u);
    }
    Normalize(clip, 0.7);
    return clip;
}
} // namespace

// C, A minor, F, G at 90 beats a minute.
Clip MakeMenuMusic()
{
    return MakeTune({{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}}, 2.0, 8, 0.18, false});
}

// A minor, F, C, G at 150 beats a minute.
Clip MakeRaceMusic()
{
    return MakeTune({{{{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}}, 1.6, 16, 0.08, true});
}
} // namespace Orvex::sampleaudio
