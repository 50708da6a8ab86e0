#pragma once

// One hit of a 2D query. The script value type has the same fields in the
// same order, with a managed reference in place of the collider pointer.

#include "engine/base/math/Vector2.h"

namespace Orvex
{
class Collider2D;

struct RaycastHit2D
{
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance = 0.0f;
    float fraction = 0.0f;
    Collider2D* collider = nullptr;
};

} // namespace Orvex
