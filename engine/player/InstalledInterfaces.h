#pragma once

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"
#include "engine/base/math/geometry/SegmentBoxQueries.h"

#include <cstdint>
#include <vector>

namespace platform::physics
{
class CollisionMesh;
class HeightField;
struct HeightFieldDesc;
class Stream;
} // namespace platform::physics

namespace Orvex
{
// Optional modules reached without linking to them: each installs its
// implementation at initialisation and removes it at clean-up. A null
// getter result means the module is absent and the caller skips the work.

class ITerrainManager;
class IAnimationStateNetworkProvider;
class Object;

// What skinned renderers ask of the animation module about an animator's
// skeleton. The animator passes as the object it is; indices are positions
// in its skeleton.
class IAnimation
{
public:
    // Reported by an animator whose skeleton changed: bindings to it are stale.
    static constexpr int kSkeletonChangedEvent = 3;
    typedef void (*AnimatorEventCallback)(void* userData, int event);

    virtual ~IAnimation() = default;
    // One skeleton index per bone-name hash; false when some name is unknown.
    virtual bool MapBoneNameHashes(Object& animator, const std::uint32_t* hashes, int count,
                                   std::int32_t* outIndices) = 0;
    // World matrices of the skeleton's bones at the indices.
    virtual bool GetWorldMatrices(Object& animator, const std::int32_t* indices, int count, Matrix4x4f* out) = 0;
    // The animator's job that computes skin matrices off the main thread, or null.
    virtual void* GetSkinningJobHandle(Object& animator) = 0;
    // Runs on a job worker: out[i] = root x world of bone indices[i] x bindPoses[i].
    virtual void RunSkinningJob(void* handle, const std::int32_t* indices, const Matrix4x4f& root, int boneCount,
                                const Matrix4x4f* bindPoses, Matrix4x4f* out) = 0;
    virtual void AddEventCallback(Object& animator, AnimatorEventCallback callback, void* userData) = 0;
    virtual void RemoveEventCallback(Object& animator, AnimatorEventCallback callback, void* userData) = 0;
};

class IAudio
{
public:
    virtual ~IAudio() = default;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void SetPause(bool paused) = 0;
};

class Object;
class Rigidbody;
class Collider;
class CapsuleCollider;
class MeshCollider;

// What physics reads of a mesh asset to cook it for collision; the mesh
// asset implements it. Topologies: 0 triangles, 1 triangle strip, others
// (quads, lines, points) have no collision triangles.
class ICollisionMesh
{
public:
    virtual int GetCollisionMeshInstanceID() const = 0;
    virtual bool IsReadable() const = 0;
    virtual int GetCollisionVertexCount() const = 0;
    virtual void GetVertices(std::vector<Vector3f>& out) const = 0;
    virtual int GetCollisionSubMeshCount() const = 0;
    virtual int GetSubMeshTopology(int subMesh) const = 0;
    virtual void GetSubMeshIndices(int subMesh, std::vector<std::uint32_t>& out) const = 0;
    // Triangles, strip triangles, quads, lines and points over all sub-meshes.
    virtual int GetPrimitiveCount() const = 0;
    // The mesh service's cleaning of a triangle list before cooking.
    virtual void CleanTriangles(std::vector<std::uint32_t>& indices) const = 0;
    // The mesh's own cooked mesh of that kind, cooked on first use, or null.
    virtual platform::physics::CollisionMesh* GetSharedCollisionMesh(bool convex) = 0;
    // Set: colliders must cook their own copy.
    virtual bool ForbidsSharedCollisionMesh() const = 0;
    // Users get "OnDidModifyMeshDelete" when the mesh drops its collision data.
    virtual void AddCollisionUser(Object& user) = 0;
    virtual void RemoveCollisionUser(Object& user) = 0;

protected:
    ~ICollisionMesh() = default;
};

// A rigidbody's pose and velocities, for networking and other outside users.
struct RigidbodyState
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f velocity;
    Vector3f angularVelocity;
};

// 3D physics for engine code that does not link it.
class IPhysics
{
public:
    virtual void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) = 0;
    virtual void GetRigidbodyState(Rigidbody& body, RigidbodyState& state) = 0;
    virtual Vector3f GetRigidbodyVelocity(Rigidbody& body) = 0;
    virtual Vector3f GetGravity() = 0;
    virtual platform::physics::CollisionMesh* CreateMeshFromStream(bool convex, platform::physics::Stream& stream) = 0;
    virtual void ReleaseTriangleMesh(platform::physics::CollisionMesh* mesh) = 0;
    virtual void ReleaseConvexMesh(platform::physics::CollisionMesh* mesh) = 0;
    // A height field from its description; null without a physics kit or for a bad description.
    virtual platform::physics::HeightField* CreateNxHeightField(const platform::physics::HeightFieldDesc&)
    {
        return nullptr;
    }
    virtual void ReleaseHeightField(platform::physics::HeightField*) {}
    virtual void SetCapsuleHeight(CapsuleCollider& collider, float height) = 0;
    virtual int GetColliderMaterial(Collider& collider) = 0;
    virtual int GetMeshColliderMesh(MeshCollider& collider) = 0;
    // transformFlags: the transform's scale kind (1 uniform, 2 non-uniform, 4 mirrored); 0 leaves the vertices.
    virtual bool CookMesh(ICollisionMesh& mesh, bool convex, const Matrix4x4f& transform, int transformFlags,
                          platform::physics::Stream& stream) = 0;
    virtual platform::physics::CollisionMesh* CookAndCreateMesh(ICollisionMesh& mesh, bool convex,
                                                                const Matrix4x4f& transform, int transformFlags) = 0;
    // A new stream, returned even when cooking failed; free it with DeleteStream.
    virtual platform::physics::Stream* CookMeshToStream(ICollisionMesh& mesh, bool convex) = 0;
    virtual void DeleteStream(platform::physics::Stream* stream) = 0;

protected:
    ~IPhysics() = default;
};

struct RaycastSegmentHit
{
    int segmentIndex = 0;
    Vector3f point;
    Vector3f normal;
    int colliderInstanceID = 0;
    int bodyInstanceID = 0; // the attached rigidbody's, else the collider's
};

struct RaycastSingleHit
{
    Vector3f point;
    Vector3f normal;
    int colliderInstanceID = 0;
    int bodyInstanceID = 0;
};

// Ray casts against the main physics scene for engine code that does not link physics.
class IRaycast
{
public:
    virtual ~IRaycast() = default;
    // Writes at most one hit per segment (the one nearest its start) into hits; answers how many.
    // Safe from job workers.
    virtual int RaycastSegments(const RaycastSegment* segments, int count, RaycastSegmentHit* hits,
                                std::uint32_t layerMask, bool staticOnly) = 0;
    virtual bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, std::uint32_t layerMask,
                         RaycastSingleHit& hit) = 0;
};

IPhysics* GetIPhysics();
void SetIPhysics(IPhysics* physics);
IRaycast* GetRaycastInterface();
void SetRaycastInterface(IRaycast* raycast);
ITerrainManager* GetITerrainManager();
void SetITerrainManager(ITerrainManager* terrain);
IAudio* GetIAudio();
void SetIAudio(IAudio* audio);
IAnimation* GetIAnimation();
void SetIAnimation(IAnimation* animation);
IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider();
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);

} // namespace Orvex
