/*
 * Converts triangle strips to triangle lists and back. The public overloads forward to templates
 * that slide a three-index window over the strip and skip degenerate windows; counting and writing
 * share that test, so their sizes agree. The way back runs TriangleStripBuilder and copies out its
 * strip.
 */
#include "engine/base/math/geometry/TriangleStrips.h"

#include "engine/base/math/geometry/TriangleStripBuilder.h"

namespace Orvex
{
namespace
{
template <class Index>
bool IsDegenerate(const Index* s)
{
    return s[0] == s[1] || s[0] == s[2] || s[1] == s[2];
}

// Fewer than three indices give 0. The strip 0 1 2 2 5 5 5 6 7 has seven windows but two
// triangles.
template <class Index>
int CountTriangles(const Index* strip, int count)
{
    int triangles = 0;
    for (int i = 0; i + 2 < count; ++i)
        triangles += IsDegenerate(strip + i) ? 0 : 1;
    return triangles;
}

// The destination needs room for three indices per counted triangle; nothing is checked here. Odd
// windows swap their first two indices to keep the winding: 0 1 2 3 gives (0, 1, 2) and (2, 1, 3).
template <class Index, class Out>
void WriteTriangles(const Index* strip, int count, Out* destination)
{
    for (int i = 0; i + 2 < count; ++i)
    {
        const Index* s = strip + i;
        // The skipped join still advances i, so the parity of later triangles is kept.
        if (IsDegenerate(s))
            continue;
        const bool odd = (i & 1) != 0;
        *destination++ = static_cast<Out>(odd ? s[1] : s[0]);
        *destination++ = static_cast<Out>(odd ? s[0] : s[1]);
        *destination++ = static_cast<Out>(s[2]);
    }
}

// Keeps what `triangles` already holds. The resize may move its storage, so `strip` must not point
// into it.
template <class Index>
void AppendTriangles(const Index* strip, int count, std::vector<std::uint32_t>& triangles)
{
    const std::size_t start = triangles.size();
    triangles.resize(start + 3 * static_cast<std::size_t>(CountTriangles(strip, count)));
    WriteTriangles(strip, count, triangles.data() + start);
}
} // namespace

int CountStripTriangles(const std::uint16_t* strip, int count)
{
    return CountTriangles(strip, count);
}

int CountStripTriangles(const std::uint32_t* strip, int count)
{
    return CountTriangles(strip, count);
}

void WriteStripAsTriangles(const std::uint16_t* strip, int count, std::uint32_t* destination)
{
    WriteTriangles(strip, count, destination);
}

void WriteStripAsTriangles(const std::uint32_t* strip, int count, std::uint32_t* destination)
{
    WriteTriangles(strip, count, destination);
}

void WriteStripAsTriangles(const std::uint16_t* strip, int count, std::uint16_t* destination)
{
    WriteTriangles(strip, count, destination);
}

void AppendStripAsTriangles(const std::uint16_t* strip, int count, std::vector<std::uint32_t>& triangles)
{
    AppendTriangles(strip, count, triangles);
}

void AppendStripAsTriangles(const std::uint32_t* strip, int count, std::vector<std::uint32_t>& triangles)
{
    AppendTriangles(strip, count, triangles);
}

// `count` is in indices, and a remainder after the last full triple is ignored. The input must not
// lie in `strip`, which is cleared first and stays empty on failure.
bool TriangleListToSingleStrip(const std::uint32_t* triangles, int count, std::vector<std::uint32_t>& strip)
{
    strip.clear();
    if (count <= 0)
        return false;
    TriangleStripBuilder builder;
    TriangleStripBuilder::Result result;
    if (!builder.Init(static_cast<std::uint32_t>(count / 3), nullptr, triangles) || !builder.Compute(result) ||
        result.stripCount != 1)
        return false;
    // The result points into the local builder, so the indices are copied out before it is
    // destroyed.
    std::vector<std::uint32_t>(result.stripVertices, result.stripVertices + result.stripLengths[0]).swap(strip);
    return true;
}

} // namespace Orvex
