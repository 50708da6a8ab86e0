// The per-frame update of the cloth scenes: each simulated by one job on the
// job workers while the main thread waits, helping.

#include "engine/base/JobScheduler.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/cloth/ClothModule.h"
#include "engine/physics/cloth/SkinnedCloth.h"
#include "engine/player/TimeManager.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Scene.h"
#include "platform/physics/Sdk.h"

namespace Orvex
{
namespace
{
using platform::physics::Scene;
using platform::physics::Sdk;
using platform::physics::Vec3;
using KitCloth = platform::physics::Cloth;

// Zero means that no frame has been measured yet. UpdateCloth sets the value before it submits the
// jobs, which only read it.
float g_ClothDeltaTime = 0.0f;

// The class ID is checked before the downcast, so a kit cloth of another class, or one without
// user data, gives null.
SkinnedCloth* SkinnedClothOf(KitCloth& kitCloth)
{
    auto* cloth = static_cast<Orvex::Cloth*>(kitCloth.userData);
    return cloth != nullptr && cloth->GetClassID() == kSkinnedClothClassID ? static_cast<SkinnedCloth*>(cloth)
                                                                           : nullptr;
}

void SimulateClothScene(Scene& scene)
{
    const TimeManager* time = GetTimeManager();
    const PhysicsManager* manager = GetPhysicsManager();
    const float fixed = time != nullptr ? time->GetFixedDeltaTime() : g_ClothDeltaTime;
    // Scales accelerations so that one step of the smoothed time gains the velocity of one fixed
    // step. With a fixed step of 0.02 and a smoothed time of 0.01, s is 2 and gravity of -9.81
    // becomes -19.62. A zero time leaves them unscaled and avoids the division.
    const float s = g_ClothDeltaTime > 0.0f ? fixed / g_ClothDeltaTime : 1.0f;
    const Vector3f gravity = manager != nullptr ? manager->GetGravity() : Vector3f(0.0f, -9.81f, 0.0f);
    scene.SetGravity({gravity.x * s, gravity.y * s, gravity.z * s});
    for (int i = 0; i < scene.GetClothCount(); ++i)
    {
        KitCloth& cloth = *scene.GetCloth(i);
        const Vec3 a = cloth.GetExternalAcceleration();
        cloth.SetExternalAcceleration({a.x * s, a.y * s, a.z * s});
    }
    scene.Simulate(g_ClothDeltaTime);
    scene.FlushStream();
    scene.FetchResults();
    // Read back only after FetchResults, still within the same job.
    for (int i = 0; i < scene.GetClothCount(); ++i)
        if (SkinnedCloth* skinned = SkinnedClothOf(*scene.GetCloth(i)))
            skinned->WriteSimulatedVertices();
}

int SimulateClothSceneJob(void* scene)
{
    SimulateClothScene(*static_cast<Scene*>(scene));
    return 0;
}

void SimulateClothScenes()
{
    std::vector<Scene*>& table = GetClothScenes();
    Sdk* sdk = GetPhysicsSDK();
    if (table.empty() || sdk == nullptr)
        return;
    JobScheduler* jobs = GetJobScheduler();
    // The group is sized for the whole table, though empty slots submit nothing. A value of -1
    // makes each scene run on this thread.
    const int group = jobs != nullptr ? jobs->BeginGroup(static_cast<int>(table.size())) : -1;
    for (Scene*& slot : table)
    {
        if (slot == nullptr)
            continue;
        if (slot->GetClothCount() == 0)
        {
            sdk->ReleaseScene(*slot);
            // The slot is set to null rather than erased, which keeps the loop's iterators valid;
            // later passes skip it.
            slot = nullptr;
            continue;
        }
        // A job that can't be submitted is simulated right here, so its scene doesn't miss the
        // frame.
        if (group < 0 || !jobs->SubmitJob(group, &SimulateClothSceneJob, slot))
            SimulateClothScene(*slot);
    }
    if (group >= 0)
        jobs->WaitForGroup(group);
}
} // namespace

float GetClothDeltaTime()
{
    return g_ClothDeltaTime;
}

void ResetClothDeltaTime()
{
    g_ClothDeltaTime = 0.0f;
}

void UpdateCloth()
{
    const TimeManager* time = GetTimeManager();
    const float frame = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // The first frame time is taken whole, later ones count for one percent: a smoothed 0.016 and
    // a hitch of 0.1 give 0.01584 + 0.001 = 0.01684.
    g_ClothDeltaTime = g_ClothDeltaTime == 0.0f ? frame : 0.99f * g_ClothDeltaTime + 0.01f * frame;
    // Renderers followed by a cloth are skinned here, on the CPU, and hand
    // their vertices to it; after the jobs they draw what it simulated.
    std::vector<SkinnedMeshRenderer*> skinned;
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(kSkinFlagCPUBuffer | kSkinFlagRootPosition, &skinned);
    SimulateClothScenes();
    // Has to follow the wait inside SimulateClothScenes, as the jobs write the skinned cloths'
    // vertices until then.
    SkinnedMeshRenderer::UploadSkinnedBuffers(skinned);
}

} // namespace Orvex
