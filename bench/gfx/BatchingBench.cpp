// Draws per frame through the renderer batch list: a frame of small quads of
// one kind and pass, batched by the mesh code's routine (one static batch
// per run) against drawn one at a time (the list without the mesh code).
// Counters: draw calls and batched objects per frame.

#include "BenchDevice.h"

#include "engine/gfx/BatchRenderer.h"
#include "tests/support/gfx/StandInBatching.h"

#include <memory>
#include <vector>

namespace Orvex
{
namespace
{

void RendererFrames(benchmark::State& state, bool batched)
{
    BenchDevice bench(state);
    if (bench.device == nullptr)
        return;
    GfxDevice& device = *bench.device;
    if (batched)
        InstallStandInGeometryServices();
    else
        SetGeometryServices(nullptr);
    const int count = static_cast<int>(state.range(0));
    const uint8_t white[4] = {255, 255, 255, 255};
    std::vector<std::unique_ptr<StandInQuadRenderer>> renderers;
    for (int i = 0; i < count; ++i)
        renderers.push_back(std::make_unique<StandInQuadRenderer>(kRendererKindMesh, 0.05f, white));
    std::vector<Matrix4x4f> matrices(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        matrices[static_cast<size_t>(i)].SetTranslate(
            Vector3f(-0.9f + 1.8f * (i % 32) / 32, -0.9f + 0.05f * (i / 32), 0));
    ChannelAssigns channels;
    channels.Bind(kShaderChannelVertex, ChannelAssigns::kTargetPosition);
    channels.Bind(kShaderChannelColor, ChannelAssigns::kTargetColor);
    BatchRenderer list;
    int64_t drawCalls = 0;
    int64_t batchedObjects = 0;
    for (auto _ : state)
    {
        device.ResetFrameStats();
        for (int i = 0; i < count; ++i)
            list.Add(*renderers[static_cast<size_t>(i)], 0, channels, matrices[static_cast<size_t>(i)], 0);
        list.Flush();
        device.FinishRendering();
        drawCalls += device.GetFrameStats().GetCounters().drawCalls;
        batchedObjects += device.GetFrameStats().GetCounters().batchedObjects;
    }
    SetGeometryServices(nullptr);
    const double frames = static_cast<double>(state.iterations());
    state.counters["draws/frame"] = static_cast<double>(drawCalls) / frames;
    state.counters["batched/frame"] = static_cast<double>(batchedObjects) / frames;
    state.counters["renderers/s"] = benchmark::Counter(frames * count, benchmark::Counter::kIsRate);
}

void BatchedRenderers(benchmark::State& state)
{
    RendererFrames(state, true);
}

void RenderersOneByOne(benchmark::State& state)
{
    RendererFrames(state, false);
}

BENCHMARK(BatchedRenderers)->Arg(16)->Arg(128)->Arg(1024);
BENCHMARK(RenderersOneByOne)->Arg(16)->Arg(128)->Arg(1024);

} // namespace
} // namespace Orvex
