#pragma once

#include "engine/base/math/Vector3.h"

namespace Orvex
{
// Points p with Dot(normal, p) + distance = 0.
struct Plane
{
    Vector3f normal;
    float distance = 0.0f;
};

} // namespace Orvex
