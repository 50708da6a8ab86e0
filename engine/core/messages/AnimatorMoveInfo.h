#pragma once

// The record "OnAnimatorMoveBuiltin" carries (message parameter type
// 100006): this frame's root motion. A physics body (3D or 2D) that moves
// by it sets handled; otherwise the Animator moves its own transform.

#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"

namespace Orvex
{
struct AnimatorMoveInfo
{
    Vector3f deltaPosition; // world space
    Quaternionf rotation;   // the avatar root's new world rotation
    float gravityWeight = 1.0f;
    bool handled = false;
};

} // namespace Orvex
