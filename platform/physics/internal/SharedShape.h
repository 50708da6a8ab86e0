#pragma once

// Moving bodies with one primitive shape each share one Bullet shape per
// geometry: the narrow phase then reads a handful of shapes for a crowd of
// alike boxes instead of one shape (and its cache misses) per body. The key
// holds all that Bullet's callbacks read of a shape (material and group
// beside the geometry), so the shape answers alike for every body using it.

#include "platform/physics/KitTypes.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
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

    // Sizes compare by their bits, as they hash: -0 and 0 are two keys, and a
    // NaN size still finds its own entry again when its last user lets go.
    std::array<std::uint32_t, 3> SizeBits() const
    {
        return {std::bit_cast<std::uint32_t>(a), std::bit_cast<std::uint32_t>(b), std::bit_cast<std::uint32_t>(c)};
    }
    bool operator==(const SharedShapeKey& other) const
    {
        return type == other.type && SizeBits() == other.SizeBits() && material == other.material &&
               group == other.group;
    }
};

struct SharedShapeKeyHash
{
    std::size_t operator()(const SharedShapeKey& key) const noexcept
    {
        std::size_t hash = static_cast<std::size_t>(key.type);
        for (std::uint32_t bits : key.SizeBits())
            hash = hash * 0x100000001B3ull ^ bits;
        return hash * 0x100000001B3ull ^ (static_cast<std::size_t>(key.material) << 16 | key.group);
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
