#pragma once

// Moving bodies with one primitive shape each share one Bullet shape per
// geometry: the narrow phase then reads a handful of shapes for a crowd of
// alike boxes instead of one shape (and its cache misses) per body. The key
// holds all that Bullet's callbacks read of a shape (material and group
// beside the geometry), so the shape answers alike for every body using it.

#include "platform/physics/KitTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class btCollisionShape;

namespace platform::physics
{
class SceneImpl;

struct SharedShapeKey
{
    ShapeType type = ShapeType::kBox;
    float a = 0.0f, b = 0.0f, c = 0.0f; // half extents, or radius and height
    std::uint16_t material = 0;
    std::uint16_t group = 0;
    bool operator==(const SharedShapeKey&) const = default;
};

struct SharedShapeKeyHash
{
    std::size_t operator()(const SharedShapeKey& key) const noexcept
    {
        std::size_t hash = std::hash<int>()(static_cast<int>(key.type));
        for (float value : {key.a, key.b, key.c})
            hash = hash * 31 + std::hash<float>()(value);
        return hash * 31 + (static_cast<std::size_t>(key.material) << 16 | key.group);
    }
};

// A shared shape's user pointer points here; its second user index is kSharedShapeMark.
struct SharedShape
{
    const SceneImpl* scene = nullptr;
    std::uint16_t group = 0;
    int users = 0;
    std::unique_ptr<btCollisionShape> shape;
};

constexpr int kSharedShapeMark = 1;
} // namespace platform::physics
