#pragma once

// A simulated world of actors. Simulate steps it, FetchResults delivers the
// trigger and contact reports of that step to the installed report objects.
// Group collision flags say which shape groups collide; actor group pair
// flags say which contact events a pair of actor groups reports.

#include "platform/physics/KitTypes.h"

#include <shared_mutex>

namespace platform::physics
{
struct RevoluteJointDesc;
struct D6JointDesc;
struct DistanceJointDesc;
struct ClothDesc;
class Cloth;
} // namespace platform::physics

namespace platform::physics
{
class Scene
{
public:
    void SetGravity(const Vec3& gravity);
    Vec3 GetGravity() const;
    void SetTiming(float maxTimestep, std::uint32_t maxIterations, bool variableTimestep);

    // Null when the description is invalid.
    Actor* CreateActor(const ActorDesc& desc);
    void ReleaseActor(Actor& actor);
    int GetActorCount() const;

    // Index of the new material, or -1 for an invalid description or a full table.
    int CreateMaterial(const MaterialDesc& desc);
    void ReleaseMaterial(int index);
    bool HasMaterial(int index) const;
    // Index 0, the default material, always exists.
    void LoadMaterial(int index, const MaterialDesc& desc);
    MaterialDesc SaveMaterial(int index) const;

    void SetGroupCollisionFlag(int group0, int group1, bool collide);
    bool GetGroupCollisionFlag(int group0, int group1) const;
    void SetActorGroupPairFlags(int group0, int group1, std::uint32_t flags);
    std::uint32_t GetActorGroupPairFlags(int group0, int group1) const;

    // Null for an invalid description.
    Joint* CreateJoint(const RevoluteJointDesc& desc);
    Joint* CreateJoint(const D6JointDesc& desc);
    Joint* CreateJoint(const DistanceJointDesc& desc);
    void ReleaseJoint(Joint& joint);
    int GetJointCount() const;

    // Null for an invalid description (Cloth.h).
    Cloth* CreateCloth(const ClothDesc& desc);
    void ReleaseCloth(Cloth& cloth);
    int GetClothCount() const;
    Cloth* GetCloth(int index) const;

    void SetTriggerReport(TriggerReport* report);
    void SetContactReport(ContactReport* report);
    void SetJointBreakReport(JointBreakReport* report);
    JointBreakReport* GetJointBreakReport() const;
    TriggerReport* GetTriggerReport() const;
    ContactReport* GetContactReport() const;

    // Ray casts over the shapes of the given kind whose group bit is in groups.
    bool RaycastAnyShape(const Ray& ray, int shapesType, std::uint32_t groups, float maxDistance) const;
    Shape* RaycastClosestShape(const Ray& ray, int shapesType, RaycastHit& hit, std::uint32_t groups,
                               float maxDistance) const;
    int RaycastAllShapes(const Ray& ray, RaycastReport& report, int shapesType, std::uint32_t groups,
                         float maxDistance) const;
    // Shapes whose world bounds overlap the box, at most maxShapes of them.
    // From a job worker only under HoldActorsForQueries.
    int OverlapBoundsShapes(const Bounds& bounds, int shapesType, int maxShapes, Shape** out,
                            std::uint32_t groups) const;

    // Held by a job worker across its queries and its use of the shapes they
    // answer: meanwhile no actor or shape is added or released (the main
    // thread waits). Take it once per thread, never while changing the scene.
    std::shared_lock<std::shared_mutex> HoldActorsForQueries() const;

    void Simulate(float elapsed);
    // The dynamic actors not asleep after the last step that moved time, in
    // the order they were made: the ones whose poses may have changed, each
    // with its global pose (the step's, or where it was placed since). An
    // actor released while the list is walked leaves a null actor in its
    // place (or the list ends sooner): walk it by index.
    const std::vector<AwakeActor>& GetAwakeActors() const;
    void FlushStream();
    // Blocks until the step is done and delivers its reports.
    void FetchResults();
    // Upkeep between steps of a scene that is not simulated; nothing to do here.
    void PollForWork();

protected:
    Scene() = default;
    ~Scene() = default;
};

} // namespace platform::physics
