#pragma once

// The record an animator sends with "OnAnimatorMoveBuiltin" (parameter type
// 100006): this frame's root motion. The animation module owns the type;
// physics does not link it and reads the same layout through this copy.

#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"

namespace Orvex
{
struct RootMotionRecord
{
    Vector3f deltaPosition; // world space
    Quaternionf rotation;   // the avatar root's new world rotation
    float gravityWeight = 1.0f;
    bool handled = false;
};

} // namespace Orvex
