// One frame of the camera render loop over 1,000, 3,000 and 10,000 mesh renderers
// (boxes in a grid, all in view, four unlit materials): the renderer
// updates, culling, the queue and its sort, the state and shader set-up per
// draw, on a real headless OpenGL ES device. The draw calls themselves are
// counted and dropped before the driver, so the CPU time excludes
// rasterisation.

#include "bench/render/BenchRenderEngine.h"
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
#include "tests/support/gfx/HeadlessGfxDevice.h"

#include <benchmark/benchmark.h>

#include <cmath>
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

bench_render::BenchEngine& GetEngine()
{
    static bench_render::BenchEngine engine(2, 64, 64);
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
        for (int i = 0; i < 4; ++i)
        {
            materials.push_back(ColorMaterial(0.2f * i, 0.5f, 1 - 0.2f * i));
            assets.push_back(materials.back());
            assets.push_back(materials.back()->GetShader());
        }
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        const float spacing = 1.5f;
        const float half = 0.5f * spacing * static_cast<float>(side - 1);
        for (int i = 0; i < count; ++i)
        {
            GameObject& object = engine_test::NewGameObject("box");
            objects.push_back(&object);
            object.QueryComponent<Transform>()->SetPosition(Vector3f(spacing * static_cast<float>(i % side) - half,
                                                                     spacing * static_cast<float>(i / side) - half,
                                                                     static_cast<float>(i % 7)));
            engine_test::AddNew<MeshFilter>(object).SetSharedMesh(box);
            engine_test::AddNew<MeshRenderer>(object).SetMaterial(materials[static_cast<std::size_t>(i) % 4], 0);
        }
        GameObject& eye = engine_test::NewGameObject("camera");
        objects.push_back(&eye);
        eye.QueryComponent<Transform>()->SetPosition(Vector3f(0, 0, -2.0f * half - 5));
        Camera& camera = engine_test::AddNew<Camera>(eye);
        camera.SetClearFlags(kClearSolidColor);
        camera.SetFar(4.0f * half + 50);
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
    state.counters["cpu/renderer"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderLoop)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvex
