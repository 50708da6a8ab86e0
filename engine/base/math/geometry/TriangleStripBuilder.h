#pragma once

#include "engine/base/math/internal/FallibleAllocator.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
// Turns an indexed triangle list into one triangle strip that keeps the
// winding of every input triangle. Strips grow greedily from the triangles
// with the fewest neighbours and are joined with degenerate triangles.
// A mesh with an edge shared by more than two triangles cannot be stripped.
class TriangleStripBuilder
{
public:
    struct Result
    {
        uint32_t stripCount = 0;
        const uint32_t* stripLengths = nullptr;
        const uint32_t* stripVertices = nullptr;
    };

    // Three indices per triangle, 16-bit (when given) or 32-bit. False for a
    // non-manifold edge or when memory runs out.
    bool Init(uint32_t triangleCount, const uint16_t* indices16, const uint32_t* indices32);
    // Valid until the next Init or the builder's end.
    bool Compute(Result& result);

private:
    static constexpr uint32_t kNoLink = 0xFFFFFFFFu;
    template <class T>
    using Array = std::vector<T, FallibleAllocator<T, kMemGeometry>>;

    struct Adjacency
    {
        uint32_t vertices[3];
        uint32_t links[3]; // neighbour index | (its edge number << 30), or kNoLink
    };

    struct Run
    {
        Array<uint32_t> vertices;
        Array<uint32_t> faces;
        Array<uint8_t> used;
    };

    bool BuildAdjacency();
    bool Link(uint32_t a, uint32_t b, uint32_t v0, uint32_t v1);
    uint32_t BestStrip(uint32_t seed, Array<uint32_t>& strip);
    uint32_t Grow(Run& run, uint32_t face, uint32_t x, uint32_t y, uint32_t position, int parity) const;
    void JoinStrips();

    Array<Adjacency> m_Adjacency;
    Array<uint8_t> m_Used;
    Array<uint32_t> m_StripLengths;
    Array<uint32_t> m_StripVertices;
    Array<uint32_t> m_Joined;
    uint32_t m_JoinedLength = 0;
    Run m_Tries[3];
};

} // namespace Orvex
