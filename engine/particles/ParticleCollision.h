#pragma once

// Particles bouncing off planes given by transforms or off the physics
// scene's colliders (through the installed batch ray cast), with a cache of
// earlier hits that lets only a budget of particles cast rays each frame.

#include "engine/base/math/Plane.h"
#include "engine/core/scene/Transform.h"
#include "engine/particles/ParticleCollisionCache.h"
#include "engine/particles/ParticleModules.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Orvex
{
class IRaycast;
class ParticleSimulation;

// One collision of a world-colliding particle, kept for the scripts' messages.
struct ParticleCollisionEvent
{
    Vector3f position;
    Vector3f normal;
    Vector3f velocity;
    int32_t colliderInstanceID = 0;
    int32_t bodyInstanceID = 0;
};

struct BitFieldMask
{
    uint32_t m_Bits = 0xFFFFFFFFu;
    static const char* GetTypeString() { return "BitField"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Bits, "m_Bits");
    }
};

class CollisionModule : public ParticleSystemModule
{
public:
    static constexpr int kMaxPlanes = 6;
    CollisionModule() : ParticleSystemModule(false) {}

    // Main thread, before the step: the plane transforms into simulation-space planes.
    void PreparePlanes(const ParticleSystemSettings& settings, ParticleSystemRunState& state) const;
    // One simulation step on particles [first, count) after integration. Dying
    // particles go through kill (which fires death sub-emitters and removes them);
    // onCollision runs for each collision (collision sub-emitters).
    void Update(const ParticleSystemSettings& settings, ParticleSystemRunState& state, ParticleBuffer& buffer,
                uint32_t first, float dt, const std::function<void(uint32_t)>& kill,
                const std::function<void(uint32_t)>& onCollision);
    void CheckConsistency();

    static const char* GetTypeString() { return "CollisionModule"; }
    static constexpr bool kMayContainReferences = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kPlaneNames[kMaxPlanes] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
        TransferEnabled(transfer);
        transfer.Transfer(type, "type");
        for (int k = 0; k < kMaxPlanes; ++k)
            transfer.Transfer(planes[k], kPlaneNames[k]);
        transfer.Transfer(dampen, "dampen");
        transfer.Transfer(bounce, "bounce");
        transfer.Transfer(energyLossOnCollision, "energyLossOnCollision");
        transfer.Transfer(minKillSpeed, "minKillSpeed");
        transfer.Transfer(particleRadius, "particleRadius");
        transfer.Align();
        transfer.Transfer(collidesWith, "collidesWith");
        transfer.Transfer(quality, "quality");
        transfer.Align();
        transfer.Transfer(voxelSize, "voxelSize");
        transfer.Transfer(collisionMessages, "collisionMessages");
        transfer.Align();
    }

    int32_t type = 0; // 0 planes, 1 world
    PPtr<Transform> planes[kMaxPlanes];
    float dampen = 0.0f;
    float bounce = 1.0f;
    float energyLossOnCollision = 0.0f;
    float minKillSpeed = 0.0f;
    float particleRadius = 0.01f;
    BitFieldMask collidesWith;
    int32_t quality = 0; // 0 high, 1 medium, 2 low
    float voxelSize = 0.5f;
    bool collisionMessages = false;

    // Hits of earlier rays by world-space cell and direction. The planes are
    // kept in world space, so a system that moved never meets a plane at the
    // place it was cached for.
    ParticleCollisionCache cache;

private:
    struct Result;
    void FindPlaneCollisions(const ParticleSystemRunState& state, const ParticleBuffer& buffer, uint32_t first,
                             std::vector<Result>& results, int& found) const;
    void FindWorldCollisions(const ParticleSystemSettings& settings, ParticleSystemRunState& state,
                             const ParticleBuffer& buffer, uint32_t first, float dt, IRaycast& raycast, bool useCache,
                             uint32_t windowStart, std::vector<Result>& results, int& raysCast, int& cached);
};

} // namespace Orvex
