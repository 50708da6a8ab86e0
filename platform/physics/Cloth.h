#pragma once

// Cloth: a triangle mesh simulated as particles joined by stretch and bend
// links, colliding with the solid shapes of its scene, pinned to shapes by
// attachments and optionally held near constrain positions (skinned cloth),
// outside each particle's collision sphere.
// The cloth writes its results into buffers of its user after every step:
// positions, normals, indices, parent indices and their counts.
//
// Tearing: a cloth with kClothTearable made from a tearable mesh splits a
// particle of every link stretched beyond the tear factor times its rest
// length, while the user's buffers have room: the faces on the link's side
// of the plane through the particle go to a new particle (added after the
// others, its parent index the particle it came from), so the cloth opens
// across the pull. A tearable attachment lets go of a particle whose links
// are stretched beyond the attachment tear factor.

#include "platform/physics/KitTypes.h"

namespace platform::physics
{
class Stream;

enum ClothFlag : std::uint32_t
{
    kClothPressure = 1,
    kClothStatic = 2,
    kClothDisableCollision = 4,
    kClothSelfCollision = 8,
    kClothGravity = 0x20,
    kClothBending = 0x40,
    kClothDamping = 0x100,
    kClothTwoWayCollision = 0x200,
    kClothTearable = 0x1000,
};

enum ClothAttachmentFlag : std::uint32_t
{
    kClothAttachmentTwoWay = 1,
    kClothAttachmentTearable = 2,
};

enum ClothMeshFlag : std::uint32_t
{
    kClothMesh16BitIndices = 2,
    kClothMeshTearable = 0x100,
};

struct ClothMeshDesc
{
    std::uint32_t numVertices = 0;
    std::uint32_t numTriangles = 0;
    std::uint32_t pointStrideBytes = 12;
    std::uint32_t triangleStrideBytes = 12;
    const void* points = nullptr;
    const void* triangles = nullptr; // 16-bit indices with kClothMesh16BitIndices, else 32-bit
    std::uint32_t flags = 0;
};

// True when the description was valid and the cooked mesh was stored.
bool CookClothMesh(const ClothMeshDesc& desc, Stream& stream);

class ClothMesh
{
public:
    int GetVertexCount() const;
    int GetTriangleCount() const;
    bool IsTearable() const;

protected:
    ClothMesh() = default;
    ~ClothMesh() = default;
};

// The user's buffers the cloth writes its results into; counts go through the pointers.
struct ClothMeshData
{
    void* positions = nullptr;
    void* normals = nullptr; // optional
    std::uint32_t positionStrideBytes = 12;
    std::uint32_t normalStrideBytes = 12;
    std::uint32_t maxVertices = 0;
    std::uint32_t* numVertices = nullptr;
    void* indices = nullptr;
    std::uint32_t indexStrideBytes = 2;
    std::uint32_t maxIndices = 0;
    std::uint32_t* numIndices = nullptr;
    void* parentIndices = nullptr; // optional
    std::uint32_t parentIndexStrideBytes = 2;
    std::uint32_t maxParentIndices = 0;
    std::uint32_t* numParentIndices = nullptr;
    std::uint32_t flags = 0; // kClothMesh16BitIndices
};

// Per particle: how far it may leave its constrain position, and its collision
// sphere, centred at constrain position - constrain normal * (radius + distance):
// the sphere touches the skin that far inside it (no sphere without constrain
// normals or with a radius of 0).
struct ClothConstrainCoefficient
{
    float maxDistance = 0.0f;
    float maxDistanceBias = 0.0f;
    float collisionSphereRadius = 0.0f;
    float collisionSphereDistance = 0.0f;
};

struct ClothDesc
{
    ClothMesh* clothMesh = nullptr;
    Pose globalPose;
    ClothMeshData meshData;
    float thickness = 0.01f;
    float selfCollisionThickness = 0.2f;
    float density = 1.0f; // mass per unit of area
    float bendingStiffness = 1.0f;
    float stretchingStiffness = 1.0f;
    float dampingCoefficient = 0.5f;
    float friction = 0.5f;
    float pressure = 1.0f;
    float tearFactor = 1.5f;
    float collisionResponseCoefficient = 0.2f;
    float attachmentResponseCoefficient = 0.2f;
    float attachmentTearFactor = 1.5f;
    std::uint32_t flags = kClothGravity;
    std::uint16_t collisionGroup = 0;
    void* userData = nullptr;

    bool IsValid() const;
};

class Cloth
{
public:
    void* userData = nullptr;

    Scene& GetScene() const;
    ClothMesh* GetClothMesh() const;
    int GetNumberOfParticles() const;

    void SetFlags(std::uint32_t flags);
    std::uint32_t GetFlags() const;
    void SetThickness(float thickness);
    float GetThickness() const;
    void SetSelfCollisionThickness(float thickness);
    void SetBendingStiffness(float stiffness);
    float GetBendingStiffness() const;
    void SetStretchingStiffness(float stiffness);
    float GetStretchingStiffness() const;
    void SetDampingCoefficient(float damping);
    float GetDampingCoefficient() const;
    void SetFriction(float friction);
    float GetFriction() const;
    void SetPressure(float pressure);
    float GetPressure() const;
    void SetTearFactor(float factor);
    float GetTearFactor() const;
    void SetCollisionResponseCoefficient(float coefficient);
    float GetCollisionResponseCoefficient() const;
    void SetAttachmentResponseCoefficient(float coefficient);
    float GetAttachmentResponseCoefficient() const;
    void SetAttachmentTearFactor(float factor);
    float GetAttachmentTearFactor() const;
    float GetDensity() const;
    void SetExternalAcceleration(const Vec3& acceleration);
    Vec3 GetExternalAcceleration() const;

    bool IsSleeping() const;
    void WakeUp(float wakeCounter);
    void PutToSleep();

    // Pins the particles inside the shape (within the cloth's thickness) to it.
    void AttachToShape(const Shape& shape, std::uint32_t attachmentFlags);
    // Per-particle data with the given byte strides, one entry per particle.
    void SetPositions(const void* positions, std::uint32_t strideBytes);
    void SetConstrainPositions(const void* positions, std::uint32_t strideBytes);
    void SetConstrainNormals(const void* normals, std::uint32_t strideBytes);
    void SetConstrainCoefficients(const ClothConstrainCoefficient* coefficients, std::uint32_t strideBytes);

protected:
    Cloth() = default;
    ~Cloth() = default;
};

} // namespace platform::physics
