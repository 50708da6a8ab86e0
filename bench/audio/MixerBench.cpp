// Mixing 64 resampled voices: CPU time per second of output. Then 32 looping
// voices of one decoded Ogg Vorbis clip at 32 rates through the mixer
// ("ours"), beside a plain float mix of the same voices from the same clip
// ("peer"): linear resampling, gain and pan, nothing else. Both report the
// fraction of real time one second of output costs. Last, a streamed
// 30-minute clip played from a file: the memory the stream adds while it
// plays (its decoder and buffer; resident and heap in use) beside what the
// clip takes decoded.

#include "bench/PeerReport.h"
#include "platform/audio/System.h"
#include "tests/support/audio/TestSounds.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using namespace platform::audio;

// Creates its own offline system, so rendering runs as fast as the processor allows and the loop
// times mixing alone; encoding, loading and starting the voices all come before it.
void MixSixtyFourVoices(benchmark::State& state)
{
    SetOutputPreference(OutputPreference::kOffline);
    System* system = nullptr;
    System::Create(&system);
    system->Init(100, 0, nullptr);
    const auto bytes =
        audio_test::Encode(audio_test::Container::kWav16, audio_test::Sine(440, 0.1f, 22050, 22050), 1, 22050);
    CreateSoundInfo info;
    // With kModeOpenMemory the first argument of CreateSound is the file's bytes and not a path,
    // so the size has to travel in the info.
    info.length = static_cast<unsigned int>(bytes.size());
    Sound* sound = nullptr;
    system->CreateSound(reinterpret_cast<const char*>(bytes.data()), kModeOpenMemory | kModeLoopNormal, &info, &sound);
    for (int i = 0; i < 64; ++i)
    {
        Channel channel;
        system->PlaySound(sound, false, &channel);
        // Spreads the voices from 0.5 to about 1.48 times the clip's rate: voice 0 plays at 11025
        // Hz, voice 32 at 22050 Hz, voice 63 at about 32730 Hz. All stay below the 44100 frames
        // rendered per second, so each voice needs resampling.
        channel.SetFrequency(22050.0f * (0.5f + static_cast<float>(i) / 64.0f));
    }
    // One second of interleaved stereo: 44100 frames of two floats.
    std::vector<float> out(44100 * 2);
    for (auto _ : state)
        system->RenderOffline(out.data(), 44100);
    state.SetLabel("per second of audio");
    system->Release();
}
BENCHMARK(MixSixtyFourVoices)->Unit(benchmark::kMillisecond);

constexpr int kRate = 44100;
constexpr int kVoices = 32;
constexpr int kClipFrames = kRate * 5;

// Five seconds of stereo: a sine on the left, noise on the right.
const std::vector<float>& ClipSamples()
{
    // Built on first use and kept, so both sides start from the same samples and repeated calls do
    // not generate them again.
    static const std::vector<float> samples = []
    {
        const std::vector<float> sine = audio_test::Sine(440, 0.3f, kRate, kClipFrames);
        const std::vector<float> noise = audio_test::WhiteNoise(0.3f, kClipFrames, 5);
        std::vector<float> stereo(static_cast<std::size_t>(kClipFrames) * 2);
        for (int i = 0; i < kClipFrames; ++i)
        {
            stereo[i * 2] = sine[i];
            stereo[i * 2 + 1] = noise[i];
        }
        return stereo;
    }();
    return samples;
}

// Rates climb in steps of one hundredth of kRate: voice 0 runs at 0.84 (37044 Hz), voice 16 at
// about the native rate, voice 31 at 1.15 (about 50715 Hz). Both sides use this, so they resample
// by the same ratios.
float VoiceRate(int voice)
{
    return static_cast<float>(kRate) * (0.84f + 0.01f * static_cast<float>(voice));
}

// The flags turn the constant 1 into iterations per second and then invert it, giving seconds per
// iteration. That equals the fraction of real time only because each iteration renders exactly one
// second of audio: 5 ms per iteration reads as 0.005.
void RealTimeFraction(benchmark::State& state)
{
    state.counters["x real time"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}

void OursThirtyTwoVoices(benchmark::State& state)
{
    SetOutputPreference(OutputPreference::kOffline);
    System* system = nullptr;
    System::Create(&system);
    system->Init(100, 0, nullptr);
    const auto bytes = audio_test::Encode(audio_test::Container::kOggVorbis, ClipSamples(), 2, kRate);
    CreateSoundInfo info;
    info.length = static_cast<unsigned int>(bytes.size());
    Sound* sound = nullptr;
    system->CreateSound(reinterpret_cast<const char*>(bytes.data()),
                        kModeOpenMemory | kModeCreateSample | kModeLoopNormal, &info, &sound);
    for (int i = 0; i < kVoices; ++i)
    {
        Channel channel;
        system->PlaySound(sound, false, &channel);
        channel.SetFrequency(VoiceRate(i));
        channel.SetVolume(0.5f);
        // Pans cycle through -0.5, -0.25, 0, 0.25 and 0.5. The peer repeats this formula and the
        // 0.5 volume, so a change here has to be made there too.
        channel.SetPan(static_cast<float>(i % 5) * 0.25f - 0.5f);
    }
    std::vector<float> out(kRate * 2);
    for (auto _ : state)
        system->RenderOffline(out.data(), kRate);
    RealTimeFraction(state);
    system->Release();
}

void PeerThirtyTwoVoices(benchmark::State& state)
{
    const std::vector<float>& clip = ClipSamples();
    struct Voice
    {
        // Position counts clip frames and keeps its fraction; step is how many clip frames one
        // output frame advances, for example 0.84 for voice 0.
        double position = 0;
        double step = 1;
        float left = 0, right = 0;
    };
    std::vector<Voice> voices(kVoices);
    for (int i = 0; i < kVoices; ++i)
    {
        const float pan = static_cast<float>(i % 5) * 0.25f - 0.5f;
        voices[i].step = VoiceRate(i) / static_cast<double>(kRate);
        // Panning lowers only the side turned away from. Pan 0.5 gives left 0.5 * 0.5 = 0.25 and
        // right 0.5; at the centre both stay at 0.5.
        voices[i].left = 0.5f * std::min(1.0f, 1.0f - pan);
        voices[i].right = 0.5f * std::min(1.0f, 1.0f + pan);
    }
    std::vector<float> out(kRate * 2);
    for (auto _ : state)
    {
        // The voices add into the buffer, so it has to be cleared or each second would pile onto
        // the last.
        std::fill(out.begin(), out.end(), 0.0f);
        for (Voice& voice : voices)
        {
            for (int i = 0; i < kRate; ++i)
            {
                // Wraps before the position is used as an index, which keeps it below kClipFrames.
                // fmod keeps the fraction, so 220500.3 becomes 0.3 and the loop stays in phase.
                // Positions carry over between iterations, as they do for a playing channel.
                if (voice.position >= kClipFrames)
                    voice.position = std::fmod(voice.position, static_cast<double>(kClipFrames));
                const auto at = static_cast<std::size_t>(voice.position);
                const auto frac = static_cast<float>(voice.position - static_cast<double>(at));
                // The last frame blends towards frame 0, which joins the loop's ends and avoids
                // reading past the clip.
                const std::size_t next = at + 1 == kClipFrames ? 0 : at + 1;
                const float l = clip[at * 2] + (clip[next * 2] - clip[at * 2]) * frac;
                const float r = clip[at * 2 + 1] + (clip[next * 2 + 1] - clip[at * 2 + 1]) * frac;
                out[i * 2] += l * voice.left;
                out[i * 2 + 1] += r * voice.right;
                voice.position += voice.step;
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    RealTimeFraction(state);
}

// Resident memory of the process in bytes.
double ResidentBytes()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0;
    char line[256];
    double kib = 0;
    // Reads line by line until one matches; sscanf returns 1 only once the number was converted.
    // The kernel's kB here are units of 1024 bytes. If the file can't be opened or has no such
    // line, the result is 0.
    while (std::fgets(line, sizeof(line), status) != nullptr)
        if (std::sscanf(line, "VmRSS: %lf kB", &kib) == 1)
            break;
    std::fclose(status);
    return kib * 1024.0;
}

// Bytes the C library heap has handed out and not had back: what the stream
// holds even where it reuses pages the process already had resident.
double HeapBytesInUse()
{
    // Large allocations are mapped on their own and do not count in uordblks, so hblkhd is added
    // to cover them.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// Measures memory as the difference between two readings, so the order matters: write the file,
// warm up the mixer, take the baseline, open and play the stream, then read again before anything
// is released.
void StreamedThirtyMinutes(benchmark::State& state)
{
    constexpr int kStreamRate = 8000;
    constexpr int kMinutes = 30;
    // The process ID in the name keeps runs going on at the same time from writing to each other's
    // file.
    const auto path = std::filesystem::temp_directory_path() / ("bench-stream-" + std::to_string(::getpid()) + ".ogg");
    std::uint64_t fileBytes = 0;
    {
        // This inner scope frees the encoded bytes before the baseline is read. The 8000 * 60 * 30
        // = 14.4 million noise samples are a temporary and go even earlier, at the end of the
        // statement.
        const auto bytes =
            audio_test::Encode(audio_test::Container::kOggVorbis,
                               audio_test::WhiteNoise(0.2f, kStreamRate * 60 * kMinutes, 9), 1, kStreamRate);
        // The stream is a temporary too: it is flushed and closed at the end of this statement, so
        // the file is complete when CreateSound opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        fileBytes = bytes.size();
    }
    SetOutputPreference(OutputPreference::kOffline);
    System* system = nullptr;
    System::Create(&system);
    system->Init(100, 0, nullptr);
    std::vector<float> out(kRate * 2);
    // Renders a second with nothing playing, so memory the mixer takes on its first render counts
    // in the baseline and not as the stream's.
    system->RenderOffline(out.data(), kRate);
    const double before = ResidentBytes();
    const double heapBefore = HeapBytesInUse();
    Sound* sound = nullptr;
    system->CreateSound(path.c_str(), kModeCreateStream, nullptr, &sound);
    Channel channel;
    system->PlaySound(sound, false, &channel);
    for (auto _ : state)
        system->RenderOffline(out.data(), kRate); // a second of play
    // Read while the stream is still open. Resident memory can also shrink for other reasons, so
    // the heap figure beside it shows what is held even when no new pages were needed.
    const double added = ResidentBytes() - before;
    const double heapAdded = HeapBytesInUse() - heapBefore;
    unsigned int decodedBytes = 0;
    if (sound != nullptr)
        sound->GetLength(&decodedBytes, kTimeUnitPCMBytes);
    state.counters["stream MiB"] = added / (1024.0 * 1024.0);
    state.counters["stream heap MiB"] = heapAdded / (1024.0 * 1024.0);
    state.counters["decoded MiB"] = decodedBytes / (1024.0 * 1024.0);
    state.counters["file MiB"] = static_cast<double>(fileBytes) / (1024.0 * 1024.0);
    // The system goes first, so the file is no longer being played when it is removed.
    system->Release();
    std::filesystem::remove(path);
}
// The fixed count spares repeated trial runs, each of which would encode thirty minutes of audio.
// Twenty iterations play twenty seconds, far from the stream's end.
BENCHMARK(StreamedThirtyMinutes)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK(OursThirtyTwoVoices)->Name("ours/mix32")->Unit(benchmark::kMillisecond);
BENCHMARK(PeerThirtyTwoVoices)->Name("peer/mix32")->Unit(benchmark::kMillisecond);
} // namespace

ORVEX_BENCHMARK_PEER_MAIN()
