// One batch rebuild of a canvas's render list: 1,000 quads in 50 materials,
// laid out on a grid with every fourth quad overlapping its neighbour, so the
// depth pass, the sort, the merge and the vertex fill all do real work.
// The figure to read is the time per rebuild (µs).

#include "engine/ui/CanvasBatching.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using namespace Orvex;
using namespace Orvex::UI;

constexpr int kQuads = 1000;
constexpr int kMaterials = 50;

struct CanvasFixture
{
    std::vector<UIVertex> vertices;
    std::vector<CanvasRenderElement> elements;

    CanvasFixture()
    {
        vertices.resize(kQuads * 4);
        elements.resize(kQuads);
        for (int i = 0; i < kQuads; ++i)
        {
            const float x = static_cast<float>(i % 40) * 20.0f + ((i % 4 == 3) ? -10.0f : 0.0f);
            const float y = static_cast<float>(i / 40) * 20.0f;
            const Vector3f corners[4] = {Vector3f(x, y, 0), Vector3f(x, y + 16, 0), Vector3f(x + 16, y + 16, 0),
                                         Vector3f(x + 16, y, 0)};
            for (int c = 0; c < 4; ++c)
            {
                UIVertex& v = vertices[i * 4 + c];
                v.position = corners[c];
                v.normal = Vector3f(0, 0, -1);
                v.color = ColorRGBA32(255, 255, 255, 255);
            }
            CanvasRenderElement& e = elements[i];
            e.material = 1 + i % kMaterials;
            e.texture = 0;
            e.orderIndex = i;
            e.canvasRect = Rectf{x, y, 16, 16};
            e.color = ColorRGBAf{0.5f, 0.75f, 1.0f, 1.0f};
            e.vertices = &vertices[i * 4];
            e.vertexCount = 4;
        }
    }
};

void CanvasRebuild1000Quads50Materials(benchmark::State& state)
{
    CanvasFixture fixture;
    CanvasBatchMap batches;
    for (auto _ : state)
    {
        CanvasBatcher::BuildBatches(fixture.elements.data(), kQuads, 1.0f, batches);
        benchmark::DoNotOptimize(batches[0].vertices.data());
    }
    state.counters["drawCalls"] = static_cast<double>(batches[0].materials.size());
}
BENCHMARK(CanvasRebuild1000Quads50Materials)->Unit(benchmark::kMicrosecond);

} // namespace
