// One frame of the camera render loop over 1,000, 3,000 and 10,000 mesh renderers
// (boxes in a grid, all in view, four unlit materials): the renderer
// updates, culling, the queue and its sort, the state and shader set-up per
// draw, on a real headless OpenGL ES device. The draw calls themselves are
// counted and dropped before the driver, so the CPU time excludes
// rasterisation.
//
// The "in_turns" cases set it beside the same scene drawn by hand with the
// same batching (HandDrawnBoxes.h), frame about frame in one run so that a
// change of load on the shared machine falls on both alike: "ours_per_peer"
// is the run's own ratio, the benchmark's time the timed side's,
// "largest_frame_us" its largest frame. Before timing, one frame of each is
// recorded and the two must issue the same GL calls (uniform locations and
// the hand side's program switch aside).

#include "bench/PeerReport.h"
#include "bench/render/BenchRenderEngine.h"
#include "bench/render/HandDrawnBoxes.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshModule.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderModule.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/TestGameObjects.h"
#include "tests/support/gfx/GlCallRecorder.h"
#include "tests/support/gfx/HeadlessGfxDevice.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
long long g_Draws = 0;

void GL_APIENTRY CountDrawArrays(GLenum, GLint, GLsizei)
{
    ++g_Draws;
}

void GL_APIENTRY CountDrawElements(GLenum, GLsizei, GLenum, const void*)
{
    ++g_Draws;
}

constexpr int kTargetSize = 64;

bench_render::BenchEngine& GetEngine()
{
    static bench_render::BenchEngine engine(2, kTargetSize, kTargetSize);
    return engine;
}

Material* ColorMaterial(float r, float g, float b)
{
    Shader* shader = ProduceObject<Shader>(kMemShader);
    shader->SetScriptText("Shader \"Bench/Unlit\" { SubShader { Pass { Color (" + std::to_string(r) + ", " +
                          std::to_string(g) + ", " + std::to_string(b) + ", 1) } } }");
    Material* material = ProduceObject<Material>(kMemShader);
    material->Reset();
    material->AwakeAfterLoad(kAwakeCreatedOrCloned);
    material->SetShader(shader);
    return material;
}

// A camera looking down +z at a square grid of boxes, all inside its view.
struct Scene
{
    std::vector<GameObject*> objects;
    std::vector<Object*> assets;

    explicit Scene(int count)
    {
        Mesh* box = ProduceObject<Mesh>(kMemGeometry);
        box->Reset();
        box->AwakeAfterLoad(kAwakeCreatedOrCloned);
        BuildBoxMesh(*box, 1, 1, 1);
        assets.push_back(box);
        std::vector<Material*> materials;
        for (int i = 0; i < bench_render::BoxGrid::kColours; ++i)
        {
            const std::array<float, 3> rgb = bench_render::BoxGrid::Colour(i);
            materials.push_back(ColorMaterial(rgb[0], rgb[1], rgb[2]));
            assets.push_back(materials.back());
            assets.push_back(materials.back()->GetShader());
        }
        const bench_render::BoxGrid grid(count);
        for (int i = 0; i < count; ++i)
        {
            GameObject& object = engine_test::NewGameObject("box");
            objects.push_back(&object);
            const std::array<float, 3> p = grid.Position(i);
            object.QueryComponent<Transform>()->SetPosition(Vector3f(p[0], p[1], p[2]));
            engine_test::AddNew<MeshFilter>(object).SetSharedMesh(box);
            engine_test::AddNew<MeshRenderer>(object).SetMaterial(
                materials[static_cast<std::size_t>(i % bench_render::BoxGrid::kColours)], 0);
        }
        GameObject& eye = engine_test::NewGameObject("camera");
        objects.push_back(&eye);
        eye.QueryComponent<Transform>()->SetPosition(Vector3f(0, 0, grid.CameraZ()));
        Camera& camera = engine_test::AddNew<Camera>(eye);
        camera.SetClearFlags(kClearSolidColor);
        camera.SetFar(grid.Far());
    }
    ~Scene()
    {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            engine_test::DestroyHierarchy(**it);
        for (Object* asset : assets)
            DestroySingleObject(asset);
        Renderer::UpdateDirtyRenderers();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};

// The measured frame on its own, so that a profiler can be told to count only steady frames.
[[gnu::noinline]] void RenderSteadyFrame()
{
    RenderFrameCameras();
}

void BM_RenderLoop(benchmark::State& state)
{
    if (!GetEngine().ready)
    {
        state.SkipWithError("no OpenGL ES device");
        return;
    }
    Scene scene(static_cast<int>(state.range(0)));
    RenderFrameCameras(); // first frame: renderers enter the scene, buffers are built

    const GlDispatch driver = gl();
    GlDispatch counting = driver;
    counting.DrawArrays = &CountDrawArrays;
    counting.DrawElements = &CountDrawElements;
    SetGlDispatch(counting);
    g_Draws = 0;
    for (auto _ : state)
        RenderSteadyFrame();
    SetGlDispatch(driver);
    state.counters["draws/frame"] =
        benchmark::Counter(static_cast<double>(g_Draws) / static_cast<double>(state.iterations()));
    state.counters["renderers"] = static_cast<double>(state.range(0));
    // CPU seconds per renderer and frame: flat when the loop's cost is linear in the renderers.
    state.counters["cpu/renderer"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderLoop)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One frame's GL calls with the uniforms' locations left out and without the hand side's program switch.
std::vector<std::string> ComparableCalls(const std::vector<std::string>& calls)
{
    std::vector<std::string> kept;
    for (const std::string& call : calls)
    {
        if (call.rfind("UseProgram(", 0) == 0)
            continue;
        kept.push_back(call.rfind("Uniform", 0) == 0 ? call.substr(0, call.find('(')) : call);
    }
    return kept;
}

double TimedFrame(bench_render::HandDrawnBoxes* hand)
{
    const auto start = std::chrono::steady_clock::now();
    if (hand != nullptr)
        hand->Frame();
    else
        RenderSteadyFrame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RenderLoopInTurns(benchmark::State& state, bool oursTimed)
{
    if (!GetEngine().ready)
    {
        state.SkipWithError("no OpenGL ES device");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    Scene scene(count);
    RenderFrameCameras();
    GLint engineProgram = 0;
    gl().GetIntegerv(GL_CURRENT_PROGRAM, &engineProgram);
    bench_render::HandDrawnBoxes hand(bench_render::BoxGrid(count), kTargetSize, kTargetSize,
                                      static_cast<GLuint>(engineProgram));
    if (!hand.Ready())
    {
        state.SkipWithError("the hand-drawn side's program did not link");
        return;
    }
    hand.Frame();
    std::vector<std::string> oursCalls, handCalls;
    {
        GlCallRecorder recorder;
        RenderFrameCameras();
        oursCalls = ComparableCalls(recorder.Calls());
        recorder.Clear();
        hand.Frame();
        handCalls = ComparableCalls(recorder.Calls());
    }
    if (oursCalls != handCalls)
    {
        state.SkipWithError("the hand-drawn frame's GL calls are not the engine's");
        return;
    }

    const GlDispatch driver = gl();
    GlDispatch counting = driver;
    counting.DrawArrays = &CountDrawArrays;
    counting.DrawElements = &CountDrawElements;
    SetGlDispatch(counting);
    const bench_peer::LargestFrames largest = bench_peer::RunInTurns(
        state, oursTimed, [&] { return TimedFrame(nullptr); }, [&] { return TimedFrame(&hand); });
    SetGlDispatch(driver);
    state.counters["largest_frame_us"] = (oursTimed ? largest.ours : largest.peer) * 1e6;
    state.counters["gl_calls/frame"] = static_cast<double>(oursCalls.size());
}

void OursRenderLoopInTurns(benchmark::State& state)
{
    RenderLoopInTurns(state, true);
}
void PeerRenderLoopInTurns(benchmark::State& state)
{
    RenderLoopInTurns(state, false);
}

BENCHMARK(OursRenderLoopInTurns)
    ->Name("ours/render_loop_in_turns")
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PeerRenderLoopInTurns)
    ->Name("peer/render_loop_in_turns")
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvex

ORVEX_BENCHMARK_PEER_MAIN()
