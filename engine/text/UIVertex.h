#pragma once

// The records text layout writes for its callers: one vertex of UI and text
// geometry, and the per-character and per-line records of the script text
// generator. The same layouts as their managed twins.

#include "engine/base/math/Color.h"
#include "engine/base/math/Vector2.h"
#include "engine/base/math/Vector3.h"
#include "engine/base/math/Vector4.h"

#include <cstdint>

namespace Orvex
{
struct UIVertex
{
    Vector3f position;                         // 12 bytes
    Vector3f normal{0.0f, 0.0f, -1.0f};        // 12 bytes
    ColorRGBA32 color{255, 255, 255, 255};     // 4 bytes, red first
    Vector2f uv0;                              // 8 bytes
    Vector2f uv1;                              // 8 bytes
    Vector4f tangent{1.0f, 0.0f, 0.0f, -1.0f}; // 16 bytes
};

struct UICharInfo
{
    Vector2f cursorPos; // pen before the character
    float charWidth = 0.0f;
};

struct UILineInfo
{
    std::int32_t startCharIdx = 0;
    std::int32_t height = 0;
};

} // namespace Orvex
