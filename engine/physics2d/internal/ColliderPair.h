#pragma once

// An unordered pair of colliders stored in a fixed order (the smaller
// instance ID first), with the pair hash the contact map and the
// ignored-pairs set use.

#include "engine/core/object/Object.h"

#include <cstdint>
#include <functional>

namespace Orvex
{
class Collider2D;

struct ColliderPair
{
    const Collider2D* first = nullptr;
    const Collider2D* second = nullptr;
    int firstID = 0;
    int secondID = 0;

    bool operator==(const ColliderPair& other) const { return first == other.first && second == other.second; }
    bool Holds(const Collider2D* collider) const { return first == collider || second == collider; }
};

inline ColliderPair MakeColliderPair(const Collider2D* a, int idA, const Collider2D* b, int idB)
{
    if (idB < idA)
        return ColliderPair{b, a, idB, idA};
    return ColliderPair{a, b, idA, idB};
}

struct ColliderPairHash
{
    std::size_t operator()(const ColliderPair& pair) const
    {
        const auto idA = static_cast<std::uint32_t>(pair.firstID);
        const auto idB = static_cast<std::uint32_t>(pair.secondID);
        std::uint32_t h = idA * 4097u + 0x7ed55d16u;
        h = (h ^ idB ^ (h >> 19) ^ 0xc761c23cu) * 33u;
        h = (h + 0xe9f8cc1du) ^ ((h + 0x165667b1u) << 9);
        return h;
    }
};

} // namespace Orvex
