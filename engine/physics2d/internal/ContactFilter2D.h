#pragma once

// Which fixture pairs may touch: at least one dynamic body or a sensor, both
// colliders enabled, their layers colliding in the settings' matrix, and the
// pair not ignored. The library's own category and group bits are not used.

#include <box2d/b2_world_callbacks.h>

namespace Orvex
{
class ContactFilter2D : public b2ContactFilter
{
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};

} // namespace Orvex
