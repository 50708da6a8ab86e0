// Mixing 64 resampled voices: CPU time per second of output.

#include "platform/audio/System.h"
#include "tests/support/audio/TestSounds.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace platform::audio;

void MixSixtyFourVoices(benchmark::State& state)
{
    SetOutputPreference(OutputPreference::kOffline);
    System* system = nullptr;
    System::Create(&system);
    system->Init(100, 0, nullptr);
    const auto bytes =
        audio_test::Encode(audio_test::Container::kWav16, audio_test::Sine(440, 0.1f, 22050, 22050), 1, 22050);
    CreateSoundInfo info;
    info.length = static_cast<unsigned int>(bytes.size());
    Sound* sound = nullptr;
    system->CreateSound(reinterpret_cast<const char*>(bytes.data()), kModeOpenMemory | kModeLoopNormal, &info, &sound);
    for (int i = 0; i < 64; ++i)
    {
        Channel channel;
        system->PlaySound(sound, false, &channel);
        channel.SetFrequency(22050.0f * (0.5f + static_cast<float>(i) / 64.0f));
    }
    std::vector<float> out(44100 * 2);
    for (auto _ : state)
        system->RenderOffline(out.data(), 44100);
    state.SetLabel("per second of audio");
    system->Release();
}
BENCHMARK(MixSixtyFourVoices)->Unit(benchmark::kMillisecond);
} // namespace
