// 200 Animation components, each playing a looping clip of 20 curves (a
// position and a rotation curve on each of ten child transforms): one
// manager update advances every clock, samples every curve and writes the
// transforms. Reported per update.

#include "engine/animation/legacy/Animation.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/animation/legacy/LegacyAnimationModule.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "tests/support/engine/TestGameObjects.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Orvex;

namespace
{
constexpr int kComponents = 200;
constexpr int kChildren = 10;

// Builds the one clip all components share. Each pair of curves is bound by path, "c0" to "c9",
// which must match the child names Scene gives its transforms. The caller has to destroy the clip.
AnimationClip& MakeClip()
{
    auto* clip = ProduceObject<AnimationClip>();
    clip->Reset();
    clip->SetName("wave");
    clip->SetWrapMode(kWrapRepeat);
    for (int c = 0; c < kChildren; ++c)
    {
        Vector3Curve position;
        QuaternionCurve rotation;
        position.path = rotation.path = "c" + std::to_string(c);
        // Nine keys, 0.25 s apart, make a clip of 2 s. Adding c to the sine's argument gives each
        // child its own motion.
        for (int k = 0; k <= 8; ++k)
        {
            const float t = 0.25f * static_cast<float>(k);
            const float s = std::sin(t + static_cast<float>(c));
            position.curve.InsertKey(Keyframe<Vector3f>(t, Vector3f(s, 0.5f * s, 0), Vector3f(0, 0, 0),
                                                        Vector3f(0, 0, 0)));
            // A turn of s radians about y: the quaternion holds the sine and cosine of half the
            // angle, which keeps it at unit length.
            const float half = 0.5f * s;
            rotation.curve.InsertKey(Keyframe<Quaternionf>(t, Quaternionf(0, std::sin(half), 0, std::cos(half))));
        }
        clip->GetPositionCurves().push_back(position);
        clip->GetRotationCurves().push_back(rotation);
    }
    clip->AwakeAfterLoad(kAwakeCreatedOrCloned);
    return *clip;
}

// The clip is a member initialiser, so it exists before the constructor body hands its address to
// the components.
struct Scene
{
    std::vector<GameObject*> roots;
    AnimationClip& clip = MakeClip();

    Scene()
    {
        for (int i = 0; i < kComponents; ++i)
        {
            GameObject& root = engine_test::NewGameObject("root");
            for (int c = 0; c < kChildren; ++c)
                engine_test::NewGameObject(("c" + std::to_string(c)).c_str(), root.QueryTransform());
            Animation& animation = engine_test::AddNew<Animation>(root);
            // The clip has to be in the component's list before PlayByName asks for it by the name
            // MakeClip set.
            animation.GetAnimations().emplace_back(&clip);
            animation.PlayByName("wave", kPlayLayerOnly);
            roots.push_back(&root);
        }
    }
    ~Scene()
    {
        // The hierarchies go before the clip, since their Animation components still point to it.
        for (GameObject* root : roots)
            engine_test::DestroyHierarchy(*root);
        DestroySingleObject(&clip);
    }
};

void BM_LegacyAnimationUpdate(benchmark::State& state)
{
    // The benchmark library may call this function several times while it settles on an iteration
    // count; the static makes the start-up run once per process.
    static const bool started = [] {
        StartObjectModel({&RegisterCoreClassCallbacks, &RegisterLegacyAnimationClasses});
        return true;
    }();
    (void)started;
    Scene scene;
    AnimationManager& manager = *GetAnimationManager();
    double time = 0;
    for (auto _ : state)
    {
        // UpdateList takes an absolute time, not a step. At 1/60 s per update the 2 s clip wraps
        // about every 120 iterations.
        time += 1.0 / 60.0;
        manager.UpdateList(manager.GetFrameList(), time);
    }
    state.counters["components"] = kComponents;
    state.counters["curves"] = kComponents * kChildren * 2;
}
BENCHMARK(BM_LegacyAnimationUpdate)->Unit(benchmark::kMicrosecond);
} // namespace
