#pragma once

// A test humanoid running at 2 m/s along x under an animator, built below a
// given game object. Kept apart from the physics headers: the animation
// runtime has a type of the same name as the physics collider.

#include "engine/base/math/Quaternion.h"

#include <memory>

namespace Orvex
{
class GameObject;

namespace physics_test
{
class RunningRider
{
public:
    // Builds the rig below rider and adds the running animator; the hierarchy stays the caller's.
    explicit RunningRider(GameObject& rider);
    // Frees the controller and the avatar: after the rider's hierarchy is gone.
    ~RunningRider();

    void Animate(float delta);
    // The last frame's root motion along x, and the avatar root's rotation.
    float DeltaX() const;
    Quaternionf RootRotation() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m_Parts;
};

// The player, mesh and animation classes the rider needs, in their registration order.
void RegisterRiderClasses();

} // namespace physics_test
} // namespace Orvex
