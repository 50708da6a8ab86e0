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
    };
    std::vector<Pin> pins;
    std::vector<btVector3> constrainPositions;
    std::vector<ClothConstrainCoefficient> coefficients;
};

// The cloth a Bullet collision object stands for, or null.
ClothImpl* ClothOf(const btCollisionObject* object);

} // namespace platform::physics
