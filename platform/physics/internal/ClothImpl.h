#pragma once

// Cloth as Bullet soft bodies. Only this folder's units include it.

#include "platform/physics/Cloth.h"
#include "platform/physics/internal/KitImpl.h"

#include <vector>

namespace platform::physics
{
// Kind of a soft body's collision object (its user index).
constexpr int kClothObject = 3;

class ClothMeshImpl final : public ClothMesh
{
public:
    std::vector<btScalar> vertices; // x, y, z per vertex
    std::vector<std::uint32_t> indices;
    bool tearable = false;
    int references = 0;
    bool released = false;

    void RemoveReference();
};

class ClothImpl final : public Cloth
{
public:
    ClothImpl(SceneImpl& owner, const ClothDesc& desc);
    ~ClothImpl();

    bool Collides() const { return (flags & kClothDisableCollision) == 0; }
    bool Simulated() const { return !sleeping && (flags & kClothStatic) == 0; }
    // Adds or removes the soft body from the world as sleep and the static flag say.
    void UpdateMembership();
    void ApplySettings();
    void Accelerate(btScalar dt);
    void Constrain();
    // Splits the particles of overstretched links and lets go of overstretched tearable attachments.
    void Tear();
    void WriteResults();

    SceneImpl* scene;
    ClothMeshImpl* mesh;
    ClothMeshData meshData;
    std::unique_ptr<btSoftBody> body;
    btSoftBody::Material* bending = nullptr;
    std::uint32_t flags;
    float thickness;
    float selfCollisionThickness;
    float density;
    float bendingStiffness;
    float stretchingStiffness;
    float damping;
    float friction;
    float pressure;
    float tearFactor;
    float collisionResponse;
    float attachmentResponse;
    float attachmentTearFactor;
    std::uint16_t group;
    btVector3 externalAcceleration{0, 0, 0};
    bool sleeping = false;
    bool inWorld = false;
    struct Pin
    {
        int node;
        btRigidBody* body;
        btVector3 local; // the particle's place in the body's frame
        bool tearable;
    };
    std::vector<Pin> pins;
    // Whether each of the soft body's anchors (two-way pins) may tear, in their order.
    std::vector<bool> anchorTearable;
    std::vector<btVector3> constrainPositions;
    std::vector<btVector3> constrainNormals;
    std::vector<ClothConstrainCoefficient> coefficients;
    // The mesh's triangles as particle indices, changed by tears; the soft body's
    // faces leave out degenerate triangles, so each face knows its triangle.
    std::vector<std::uint32_t> triangles;
    std::vector<int> faceTriangle;
    // For each particle, the one it was split from (itself for the mesh's own).
    std::vector<std::uint32_t> parents;
    bool trianglesChanged = false;

private:
    bool Tearable() const;
    bool SplitParticle(int particle, int toward);
    void TearAttachments();
};

// The cloth a Bullet collision object stands for, or null.
ClothImpl* ClothOf(const btCollisionObject* object);

} // namespace platform::physics
