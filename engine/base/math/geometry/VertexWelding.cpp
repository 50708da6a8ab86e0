/*
 * Merges vertices whose positions compare equal and renumbers the indices to suit. One pass looks
 * up each position in a chained hash table: heads holds the newest kept vertex of a bucket, next
 * links to older ones. Survivors are packed to the front of the same array in first-seen order.
 */
#include "engine/base/math/geometry/VertexWelding.h"

#include <cstring>

namespace Orvex
{
namespace
{

std::uint32_t Bits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

std::uint32_t HashPosition(const Vector3f& p, std::uint32_t mask)
{
    // Masking with tableSize - 1 needs a power-of-two table. The shifts fold high bits into the
    // low ones, which the mask keeps.
    std::uint32_t h = (Bits(p.x) + 11u * Bits(p.y) - 17u * Bits(p.z)) & 0x7FFFFFFFu;
    return (h ^ (h >> 12) ^ (h >> 22)) & mask;
}

} // namespace

bool WeldVertices(std::vector<Vector3f>& positions, std::vector<std::uint16_t>& indices,
                  std::vector<std::uint16_t>& remap)
{
    const std::size_t count = positions.size();
    std::size_t tableSize = 1;
    while (tableSize < count)
        tableSize *= 2;
    std::vector<int> heads(tableSize, -1);
    std::vector<int> next(count, -1);
    remap.resize(count);

    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const Vector3f p = positions[i];
        const std::uint32_t bucket = HashPosition(p, static_cast<std::uint32_t>(tableSize - 1));
        int match = heads[bucket];
        while (match != -1)
        {
            const Vector3f& q = positions[static_cast<std::size_t>(match)];
            if (q.x == p.x && q.y == p.y && q.z == p.z)
                break;
            match = next[static_cast<std::size_t>(match)];
        }
        if (match != -1)
        {
            remap[i] = static_cast<std::uint16_t>(match);
            continue;
        }
        remap[i] = static_cast<std::uint16_t>(kept);
        // Packing in place is sound because kept never exceeds i, so no unread position is
        // overwritten.
        positions[kept] = p;
        next[kept] = heads[bucket];
        heads[bucket] = static_cast<int>(kept);
        ++kept;
    }
    // Nothing merged, or no input: remap is then the identity.
    if (kept == count)
        return false;
    positions.resize(kept);
    for (std::uint16_t& index : indices)
        index = remap[index];
    return true;
}

} // namespace Orvex
