#pragma once

// The physics kit's root object: its numbered parameters and its scenes.
// Create answers null when the kit cannot start; the caller then runs
// without physics.

#include "platform/physics/KitTypes.h"

namespace platform::physics
{
class Scene;
class Stream;
class ClothMesh;

class Sdk
{
public:
    static Sdk* Create(OutputStream* output);
    // Releases the scenes still alive, then the SDK.
    void Release();

    void SetParameter(int parameter, float value);
    float GetParameter(int parameter) const;

    Scene* CreateScene(const SceneDesc& desc);
    void ReleaseScene(Scene& scene);

    // Meshes from cooked data (CollisionMesh.h); null when the stream holds
    // no mesh of that kind. A released mesh goes when its last shape goes.
    CollisionMesh* CreateTriangleMesh(Stream& stream);
    CollisionMesh* CreateConvexMesh(Stream& stream);
    void ReleaseTriangleMesh(CollisionMesh& mesh);
    void ReleaseConvexMesh(CollisionMesh& mesh);
    // A height field (HeightField.h); null when the description is not valid.
    HeightField* CreateHeightField(const HeightFieldDesc& desc);
    void ReleaseHeightField(HeightField& field);
    // A cloth mesh from cooked data (Cloth.h); null when the stream holds none.
    ClothMesh* CreateClothMesh(Stream& stream);
    void ReleaseClothMesh(ClothMesh& mesh);

protected:
    Sdk() = default;
    ~Sdk() = default;
};

} // namespace platform::physics
