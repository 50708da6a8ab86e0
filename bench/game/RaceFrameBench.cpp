// The sample race's frame on the main thread: the player started in-process
// on the race's application folder, headless at the player's default size,
// its frames stepped at the player's fixed step. Each iteration is one frame
// of the race under way; its time is the main thread's CPU time, so the
// rasteriser's own threads (and waits for them) are not counted.

#include "engine/player/PlayerLoop.h"
#include "host/tests/start/StartedPlayer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace
{
using Orvex::host_test::StartedPlayer;

constexpr double kFixedStep = 1.0 / 60.0;
// The race is launched on frame 40 and the start gate releases the racers
// about 27 frames later; the frames measured are the race under way.
constexpr int kWarmUpFrames = 70;
constexpr int kRaceFrames = 300;

double MainThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool StepFrame()
{
    StartedPlayer::clock += kFixedStep;
    return Orvex::PlayerLoop();
}

StartedPlayer g_Player;
bool g_Running = false;

void BM_RaceFrame(benchmark::State& state)
{
    if (!g_Running)
    {
        state.SkipWithError("the race did not start");
        return;
    }
    std::vector<double> frames;
    frames.reserve(kRaceFrames);
    for (auto _ : state)
    {
        const double before = MainThreadSeconds();
        const bool running = StepFrame();
        const double spent = MainThreadSeconds() - before;
        state.SetIterationTime(spent);
        frames.push_back(spent);
        if (!running)
        {
            state.SkipWithError("the player quit during the race");
            return;
        }
    }
    std::sort(frames.begin(), frames.end());
    const auto at = [&frames](double share)
    { return frames[std::min(frames.size() - 1, static_cast<size_t>(share * frames.size()))] * 1e3; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["max_ms"] = frames.back() * 1e3;
}
BENCHMARK(BM_RaceFrame)
    ->Name("sample race frame, main thread CPU")
    ->Iterations(kRaceFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::string error;
    if (!g_Player.Start(ORVEX_RACE_APPLICATION_FOLDER, 640, 480, &error))
    {
        std::fprintf(stderr, "cannot start the player: %s\n", error.c_str());
        return 1;
    }
    g_Running = true;
    for (int frame = 0; frame < kWarmUpFrames && g_Running; ++frame)
        g_Running = StepFrame();
    benchmark::RunSpecifiedBenchmarks();
    std::printf("budget for a race frame on the main thread: 4 ms\n");
    g_Player.Stop();
    benchmark::Shutdown();
    return 0;
}
