#pragma once

// The kit's objects as Bullet sees them. Only this folder's units include it.

#include "platform/physics/Actor.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/Scene.h"
#include "platform/physics/Sdk.h"
#include "platform/physics/Shape.h"
#include "platform/physics/internal/CreationOrderList.h"
#include "platform/physics/internal/HeightFieldShape.h"
#include "platform/physics/internal/IndexedPairCache.h"
#include "platform/physics/internal/KitBroadphase.h"
#include "platform/physics/internal/SharedShape.h"
#include "platform/physics/internal/SlotPool.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <LinearMath/btPoolAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <shared_mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::physics
{
class SceneImpl;
class ActorImpl;
class JointImpl;
class ClothImpl;

inline btVector3 ToBt(const Vec3& v)
{
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quat& q)
{
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(const Pose& pose)
{
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}
inline Vec3 FromBt(const btVector3& v)
{
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quat FromBt(const btQuaternion& q)
{
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}
inline Pose FromBt(const btTransform& t)
{
    return {FromBt(t.getRotation()), FromBt(t.getOrigin())};
}

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int
{
    kActorObject = 1,
    kTriggerObject = 2,
};

// Vertices and indices of a cooked mesh, with the search structure of a
// triangle mesh built on creation. Shapes hold references; the mesh goes
// when it was released and its last shape went.
class CollisionMeshImpl final : public CollisionMesh
{
public:
    bool convex = false;
    std::vector<btScalar> vertices; // x, y, z per vertex
    std::vector<int> indices;       // three per triangle
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
    int references = 0;
    bool released = false;

    void AddReference() { ++references; }
    void RemoveReference();
};

// Rigid bodies of one scene side by side in memory (`internal/SlotPool.h`):
// Bullet's per-body passes walk them every step. The pool outlives its scene's actors.
class BodyPool
{
public:
    btRigidBody* Make(const btRigidBody::btRigidBodyConstructionInfo& info);
    void Release(btRigidBody* body);

private:
    SlotPool<sizeof(btRigidBody), alignof(btRigidBody)> m_Slots;
};

struct PooledBodyDeleter
{
    BodyPool* pool = nullptr;
    void operator()(btRigidBody* body) const { pool->Release(body); }
};

class SdkImpl final : public Sdk
{
public:
    OutputStream* output = nullptr;
    std::array<float, kParameterCount> parameters{};
    std::vector<SceneImpl*> scenes;
};

class ShapeImpl final : public Shape
{
public:
    ShapeImpl(ActorImpl& owner, const ShapeDesc& desc);
    ~ShapeImpl();

    // Builds the Bullet shape from the stored size.
    void RebuildCollisionShape();
    // Puts the shape into its actor's body or into its own trigger object, and out again.
    void Attach();
    void Detach();
    // A new size: a new Bullet shape in the same place.
    void Resize();
    bool IsTrigger() const { return (flags & kShapeTrigger) != 0; }
    bool IsWheel() const { return type == ShapeType::kWheel; }
    // Triangles of meshes and height fields, which Bullet moves only as children of a compound.
    bool IsConcave() const { return type == ShapeType::kMesh || type == ShapeType::kHeightField; }
    // The material of a contact or ray hit on triangle `face` (the shape's own when it has none).
    std::uint16_t MaterialAt(int face) const;
    btTransform WorldTransform() const;
    // The Bullet shape the body collides with while this is its only shape: a
    // shared one for a primitive on a moving body, its own otherwise. Follows
    // the current size, material and group, taking a new shared shape when they changed.
    btCollisionShape* BodyShape();
    // Lets go of the shared shape, once the body no longer uses it.
    void ReleaseSharedShape();

    ActorImpl* actor;
    ShapeType type;
    Vec3 dimensions;
    float radius;
    float height;
    Pose localPose;
    std::uint32_t flags;
    std::uint16_t group;
    std::uint16_t material;
    bool ccd;
    CollisionMeshImpl* mesh = nullptr;
    HeightFieldImpl* heightField = nullptr;
    HeightFieldPlacement placement; // height-field shapes
    std::uint32_t meshFlags = 0;
    std::uint32_t capsuleFlags = 0;
    WheelDesc wheel;
    float compression = 0.0f; // wheels: the suspension's compression at the last step
    bool wheelContact = false;
    std::unique_ptr<btCollisionShape> shape;
    btCollisionShape* shared = nullptr; // the shared shape BodyShape handed out, or null
    SharedShapeKey sharedKey;
    std::unique_ptr<btCollisionObject> triggerObject; // trigger shapes only
    bool inBody = false;                              // a solid shape attached to its actor's body
};

class ActorImpl final : public Actor
{
public:
    ActorImpl(SceneImpl& owner, const ActorDesc& desc, std::uint64_t serialNumber);
    ~ActorImpl();

    bool IsKinematic() const { return (bodyFlags & kBodyKinematic) != 0; }
    bool IsStaticOrKinematic() const { return !dynamic || IsKinematic(); }
    // Pose of the Bullet body: the actor pose times the mass-local pose.
    btTransform ActorTransform() const;
    // The body stays awake while it rests for at least these seconds.
    void SetWakeCounter(float seconds);
    void SetActorTransform(const btTransform& transform);
    // Gives the body the collision shape its solid shapes make: the one shape
    // itself when it sits at the body's origin, else a compound of them all.
    // Called whenever the solid shapes, their poses or the mass-local pose change.
    void RebuildBodyShape();
    // The direct shape's material or group changed: the body takes the shared
    // shape with the new ones. The geometry is the same, so contacts go on.
    void RekeyDirectShape();
    void ApplyMassProperties();
    void ApplyConstraints();
    void ApplyGravity();
    void UpdateCCD();
    void RefreshBroadphase();
    void MoveTriggers();
    // The actor's group on its body too, where the report pass reads it without the actor.
    void AssignGroup(std::uint16_t value);
    // The body's third user index: the group in its low five bits, whether the body
    // moves (dynamic, not kinematic), which the pair filter reads without the actor,
    // and whether the body's frame is the actor's, which the step's pose list reads.
    static constexpr int kMovingBody = 1 << 8;
    static constexpr int kFrameIsActors = 1 << 9;
    void MarkBodyIndex()
    {
        body->setUserIndex3((group & 31) | (dynamic && !IsKinematic() ? kMovingBody : 0) |
                            (massLocalIsIdentity ? kFrameIsActors : 0));
    }

    SceneImpl* scene;
    std::uint64_t serial;
    // userData is read for every awake body after each step. The compound, made
    // when the body first needs one, is declared first so that it outlives the body.
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody, PooledBodyDeleter> body;
    // The common case, where the actor's pose is the body's and reading it needs no product.
    bool massLocalIsIdentity = true;
    bool dynamic;
    std::uint16_t group;
    std::uint32_t bodyFlags = 0;
    std::uint32_t solverIterations = 4;
    float mass = 0.0f;
    Vec3 inertia{1.0f, 1.0f, 1.0f};
    btTransform massLocal = btTransform::getIdentity();
    void MassLocalChanged()
    {
        massLocalIsIdentity = massLocal == btTransform::getIdentity();
        MarkBodyIndex();
    }
    bool hasKinematicTarget = false;
    btTransform kinematicTarget = btTransform::getIdentity();
    // The shape the body collides with directly, or null when it uses the compound.
    ShapeImpl* direct = nullptr;
    int triggerCount = 0;
    // The scene's collision pass when the body entered the world: until the next
    // pass it has no pairs to clean when its shape changes.
    std::uint64_t addedInPass = 0;
    std::vector<ShapeImpl*> shapes;
    // The character controller this actor carries, or null.
    void* controllerOwner = nullptr;
};

using ActorPair = std::pair<const ActorImpl*, const ActorImpl*>;

struct ActorPairHash
{
    std::size_t operator()(const ActorPair& pair) const noexcept
    {
        const auto a = reinterpret_cast<std::uintptr_t>(pair.first);
        const auto b = reinterpret_cast<std::uintptr_t>(pair.second);
        return std::hash<std::uintptr_t>()(a ^ (b * 0x9E3779B97F4A7C15ull) ^ (b >> 17));
    }
};

class SceneImpl final : public Scene
{
public:
    explicit SceneImpl(SdkImpl& owner, const SceneDesc& desc);
    ~SceneImpl();

    bool GroupsCollide(int a, int b) const { return (groupFlags[a & 31] >> (b & 31)) & 1u; }
    // The two materials' friction and restitution combined for one contact point;
    // the point's own sliding speed picks static or dynamic friction.
    void CombineMaterials(std::uint16_t materialA, std::uint16_t materialB, btManifoldPoint& point,
                          const btCollisionObject& objectA, const btCollisionObject& objectB) const;
    // Before the solver: every point whose materials differ in static and dynamic
    // friction picks again by how fast it slides now.
    void ChooseStaticOrDynamicFriction(btDispatcher& dispatcher) const;
    struct CombinedMaterial
    {
        float friction; // dynamic
        float staticFriction;
        float restitution;
    };
    CombinedMaterial Combined(std::uint16_t materialA, std::uint16_t materialB) const;
    // Refills the table of combined pairs; every change of the material table calls it.
    void MaterialsChanged();
    // The shared shape for a key, made on first use, and its release by its last user.
    btCollisionShape* AcquireSharedShape(const SharedShapeKey& key);
    void ReleaseSharedShape(const SharedShapeKey& key);
    // Forgets the touching pairs that involve a shape or an actor going away.
    void ForgetShape(const ShapeImpl* shape);
    void ForgetActor(const ActorImpl* actor);
    void AddTriggerObject(btCollisionObject& object);
    void RemoveTriggerObject(btCollisionObject& object);
    void CollectReports(float elapsed);
    // Whether the step's contacts need a look: triggers exist, pairs are followed,
    // or two groups with actors want events from each other.
    bool ReportsPossible() const;
    // Sets the shape group the dispatcher reads from an object, -1 for none (and when it goes).
    void SetDirectGroup(btCollisionObject& object, int group);
    bool GroupFilterNeeded() const;
    void ReportBrokenJoints();
    // Suspension and tire forces of every wheel, before each sub-step.
    void ApplyWheelForces(btScalar dt);
    // Cloth accelerations before a step, constraints after it, results into the users' buffers.
    void BeforeClothStep(btScalar dt);
    void AfterClothStep();
    void WriteClothResults();
    // Joints lose an actor that goes away.
    void ForgetActorJoints(const ActorImpl* actor);
    // The per-step lists an actor belongs to, kept as it comes, changes and goes.
    void TrackActor(ActorImpl* actor);
    void UntrackActor(ActorImpl* actor);

    SdkImpl* sdk;
    // Pooled collision algorithms at the rigid configuration's size, outliving the configuration.
    std::unique_ptr<btPoolAllocator> algorithmPool;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<IndexedPairCache> pairCache; // the broadphase's, outliving it
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btSoftRigidDynamicsWorld* softWorld = nullptr; // the same world, for its cloth
    std::unique_ptr<btOverlapFilterCallback> filter;
    BodyPool bodies;
    std::vector<ClothImpl*> cloths;

    Vec3 gravity;
    float maxTimestep;
    std::uint32_t maxIterations;
    bool variableTimestep;
    float accumulator = 0.0f;
    float lastElapsed = 0.0f;
    bool pendingResults = false;
    // Counts the collision passes run, so bodies added since the last one are known to have no pairs.
    std::uint64_t collisionPasses = 0;

    std::array<std::uint32_t, kGroupCount> groupFlags{};
    std::array<std::array<std::uint32_t, kGroupCount>, kGroupCount> actorGroupPairFlags{};
    std::vector<std::unique_ptr<MaterialDesc>> materials;
    // Pairs of the first materials combined once per material change, not per new contact point.
    static constexpr std::size_t kCombinedTableSide = 64;
    std::vector<CombinedMaterial> combinedTable;
    std::size_t combinedSide = 0;
    // Some material of the table has a static friction other than its dynamic one.
    bool mixedFriction = false;
    CreationOrderList<ActorImpl*> actors;
    // Held exclusively while actors or shapes come or go and while the
    // actors' holes close; job workers' queries hold it shared.
    mutable std::shared_mutex actorsChanging;
    // actors.Entries() for the main thread.
    const std::vector<ActorImpl*>& ActorsInOrder() const;
    std::unordered_map<SharedShapeKey, SharedShape, SharedShapeKeyHash> sharedShapes;
    // What a step visits, so its cost follows the moving bodies: the dynamic
    // bodies (their sleep state read without the actor), the kinematic actors,
    // the actors carrying triggers, and the solver iteration counts in use.
    struct DynamicBody
    {
        btRigidBody* body = nullptr;
        ActorImpl* actor = nullptr;
        void* userData = nullptr;
        bool operator==(const DynamicBody&) const = default;
    };
    CreationOrderList<DynamicBody> dynamicBodies;
    std::vector<ActorImpl*> kinematicActors;
    std::vector<ActorImpl*> triggerActors;
    std::map<std::uint32_t, int> solverIterationCounts;
    // Single-shape bodies and triggers per shape group: their pairs meet the group
    // flags in the dispatcher, which a step skips while no two such groups are kept apart.
    std::array<int, kGroupCount> directGroupCounts{};
    // Actors per actor group, so a step knows whether any pair could want a contact event.
    std::array<int, kGroupCount> groupActorCounts{};
    // Dynamic actors awake after the last step with their poses, in the order they were made.
    CreationOrderList<AwakeActor> awakeActors;
    std::vector<ShapeImpl*> wheels;
    std::uint64_t nextSerial = 1;

    TriggerReport* triggerReport = nullptr;
    ContactReport* contactReport = nullptr;
    JointBreakReport* jointBreakReport = nullptr;
    std::vector<JointImpl*> joints;
    // Joints broken during the step and their breaking force, reported by FetchResults.
    std::vector<std::pair<JointImpl*, float>> brokenJoints;
    // Touching actor pairs (older actor first) with the report pass that last saw them touch:
    // the previous pass's pairs touch on, the others start.
    struct TouchRecord
    {
        std::uint64_t pass = 0;
        int report = -1; // the pair's place among this pass's reported pairs, -1 when not reported
    };
    std::unordered_map<ActorPair, TouchRecord, ActorPairHash> touchingActors;
    std::uint64_t reportPasses = 0;
    // Trigger shape with other shape, inside at the previous report.
    std::set<std::pair<const ShapeImpl*, const ShapeImpl*>> touchingTriggers;
};

inline SdkImpl& Impl(Sdk& sdk)
{
    return static_cast<SdkImpl&>(sdk);
}
inline const SdkImpl& Impl(const Sdk& sdk)
{
    return static_cast<const SdkImpl&>(sdk);
}
inline SceneImpl& Impl(Scene& scene)
{
    return static_cast<SceneImpl&>(scene);
}
inline const SceneImpl& Impl(const Scene& scene)
{
    return static_cast<const SceneImpl&>(scene);
}
inline ActorImpl& Impl(Actor& actor)
{
    return static_cast<ActorImpl&>(actor);
}
inline const ActorImpl& Impl(const Actor& actor)
{
    return static_cast<const ActorImpl&>(actor);
}
// An actor's global pose from its body, read in place when the body's frame is the actor's.
inline Pose ActorPoseOf(const btRigidBody& body)
{
    if ((body.getUserIndex3() & ActorImpl::kFrameIsActors) != 0)
        return FromBt(body.getWorldTransform());
    return FromBt(static_cast<const ActorImpl*>(body.getUserPointer())->ActorTransform());
}
inline ShapeImpl& Impl(Shape& shape)
{
    return static_cast<ShapeImpl&>(shape);
}
inline const ShapeImpl& Impl(const Shape& shape)
{
    return static_cast<const ShapeImpl&>(shape);
}

// The kit shape a Bullet child shape or trigger object belongs to, or null
// (null for a shared shape too: it belongs to every body that uses it).
ShapeImpl* ShapeOf(const btCollisionShape* shape);
// The scene and group of a kit shape or shared shape as Bullet's callbacks
// see it; false for a compound or a shape that is not the kit's.
bool KitShapeGroup(const btCollisionShape* shape, const SceneImpl*& scene, int& group);
ActorImpl* ActorOf(const btCollisionObject* object);
ShapeImpl* TriggerShapeOf(const btCollisionObject* object);
// The kit shape of child `index` of an actor object, or of a trigger object.
ShapeImpl* ShapeAt(const btCollisionObject* object, int childIndex);
// As ShapeAt for a contact or hit part: a part number of 0 or more comes from
// a triangle of a mesh child, whose index is then the triangle's.
ShapeImpl* ShapeAtPart(const btCollisionObject* object, int partId, int index);

// Installs Bullet's process-wide callbacks for child-shape filtering and material combining.
void InstallBulletCallbacks();

// The scene whose collision pass runs on this thread, for the contact callback; null outside one.
extern thread_local const SceneImpl* tCollidingScene;

} // namespace platform::physics
