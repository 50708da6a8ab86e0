#pragma once

// Ray casts against the main physics scene (any hit, closest hit, all hits)
// filtered by a layer mask: bit n admits the colliders of layer n. Bodies in
// the persistent scene are never hit.

#include "engine/base/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace platform::physics
{
struct RaycastHit;
}

namespace Orvex
{
class Collider;

struct PhysicsRay
{
    Vector3f origin;
    Vector3f direction; // unit length
};

// The native twin of the script RaycastHit value, field for field.
struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    std::uint32_t faceIndex = 0;
    float distance = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    Collider* collider = nullptr;
};

bool RaycastAny(const PhysicsRay& ray, float maxDistance, std::uint32_t layerMask);
bool RaycastClosest(const PhysicsRay& ray, float maxDistance, RaycastHit& hit, std::uint32_t layerMask);
// Every hit along the ray, in the order the kit reports them; the array is
// shared by all callers and emptied by each call (main thread only).
const std::vector<RaycastHit>& RaycastAll(const PhysicsRay& ray, float maxDistance, std::uint32_t layerMask);

void ConvertRaycastHit(const platform::physics::RaycastHit& in, RaycastHit& out);
// Positive infinity becomes the largest finite float.
float KitDistance(float distance);

} // namespace Orvex
