#pragma once

// What navigation asks of subsystems above it: the local bounds of a game
// object's renderer or mesh (to fit agents and obstacles to their objects;
// 2D colliders take their default shapes from them too) and terrain heights
// (for the height mesh). The renderer and terrain
// modules fill these in their start; until then they stay empty and
// navigation goes on without them.

#include "engine/base/math/Vector3.h"

namespace Orvex
{
class GameObject;
class Object;

struct NavigationSeams
{
    // Bounds (centre, extents) in the object's local space; false when it
    // has neither a renderer nor a mesh.
    bool (*getObjectLocalBounds)(GameObject& gameObject, Vector3f* centre, Vector3f* extents) = nullptr;
    // Height of the terrain data's heightmap at point, relative to origin;
    // false when the object is not terrain data or the point lies outside.
    bool (*sampleTerrainHeight)(Object* terrainData, const Vector3f& origin, const Vector3f& point,
                                float* height) = nullptr;
};

NavigationSeams& GetNavigationSeams();

bool GetObjectLocalBounds(GameObject& gameObject, Vector3f* centre, Vector3f* extents);

} // namespace Orvex
