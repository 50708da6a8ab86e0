/*
 * Builds one triangle strip from an indexed triangle list. Init copies the indices and links
 * triangles across shared edges, and has to succeed before Compute is of use. Compute takes seeds
 * in order of link count, lets BestStrip grow the longest strip it finds through each unused seed,
 * and collects the strips in m_StripVertices with their lengths in m_StripLengths. JoinStrips then
 * merges them into m_Joined, which the result points into. m_Used records the triangles already
 * placed, so each lands in one strip.
 */
#include "engine/base/math/geometry/TriangleStripBuilder.h"

#include "engine/base/math/internal/RadixSorter.h"

#include <algorithm>
#include <new>

namespace Orvex
{
namespace
{

// Edge numbers within a triangle (v0, v1, v2): 0 = v0-v1, 1 = v0-v2, 2 = v1-v2.
int EdgeNumber(const uint32_t (&v)[3], uint32_t a, uint32_t b)
{
    auto is = [a, b](uint32_t p, uint32_t q) { return (p == a && q == b) || (p == b && q == a); };
    if (is(v[0], v[1]))
        return 0;
    if (is(v[0], v[2]))
        return 1;
    if (is(v[1], v[2]))
        return 2;
    return -1;
}

// True when p -> q is one of the triangle's directed edges v0->v1, v1->v2, v2->v0.
bool HasDirectedEdge(const uint32_t (&v)[3], uint32_t p, uint32_t q)
{
    return (v[0] == p && v[1] == q) || (v[1] == p && v[2] == q) || (v[2] == p && v[0] == q);
}

} // namespace

bool TriangleStripBuilder::Init(uint32_t triangleCount, const uint16_t* indices16, const uint32_t* indices32)
{
    // Links keep the neighbour's index in 30 bits.
    if (triangleCount >= (1u << 30) || (!indices16 && !indices32))
        return false;
    // The arrays throw bad_alloc when memory runs out; it is caught here and becomes a plain
    // false.
    try
    {
        m_Adjacency.assign(triangleCount, Adjacency{});
        for (uint32_t t = 0; t < triangleCount; ++t)
            for (int i = 0; i < 3; ++i)
            {
                m_Adjacency[t].vertices[i] = indices16 ? indices16[3 * t + i] : indices32[3 * t + i];
                // Real links carry edge numbers 0 to 2 in the top two bits, so none can equal the
                // all-ones kNoLink.
                m_Adjacency[t].links[i] = kNoLink;
            }
        if (BuildAdjacency())
            return true;
    }
    catch (const std::bad_alloc&)
    {
    }
    m_Adjacency.clear(); // nothing half-linked is left for Compute
    return false;
}

bool TriangleStripBuilder::BuildAdjacency()
{
    const uint32_t n = static_cast<uint32_t>(m_Adjacency.size());
    const uint32_t edgeCount = 3 * n;
    Array<uint32_t> smaller(edgeCount), larger(edgeCount), triangle(edgeCount);
    for (uint32_t t = 0; t < n; ++t)
    {
        const uint32_t* v = m_Adjacency[t].vertices;
        const uint32_t pairs[3][2] = {{v[0], v[1]}, {v[0], v[2]}, {v[1], v[2]}};
        for (int e = 0; e < 3; ++e)
        {
            smaller[3 * t + e] = std::min(pairs[e][0], pairs[e][1]);
            larger[3 * t + e] = std::max(pairs[e][0], pairs[e][1]);
            triangle[3 * t + e] = t;
        }
    }

    // Equal edges become neighbours, ordered by larger, smaller, triangle.
    RadixSorter sorter;
    // The passes go from the least to the most significant key on one sorter, which carries the
    // order of each pass into the next. Swapping them would scatter equal edges.
    sorter.Sort(triangle.data(), edgeCount, false);
    sorter.Sort(smaller.data(), edgeCount, false);
    const uint32_t* ranks = sorter.Sort(larger.data(), edgeCount, false).GetRanks();

    for (uint32_t i = 0; i < edgeCount;)
    {
        const uint32_t first = ranks[i];
        uint32_t j = i + 1;
        while (j < edgeCount && smaller[ranks[j]] == smaller[first] && larger[ranks[j]] == larger[first])
            ++j;
        const uint32_t groupSize = j - i;
        // A group of one is a border edge and keeps kNoLink; a group of two is a shared edge.
        if (groupSize > 2)
            return false; // non-manifold edge
        // A triangle such as (5, 5, 7) lists edge 5-7 twice and is linked to itself. Grow stops
        // there because the face is already marked used.
        if (groupSize == 2 && !Link(triangle[first], triangle[ranks[i + 1]], smaller[first], larger[first]))
            return false;
        i = j;
    }
    return true;
}

// Stores each triangle in the other's slot for the shared edge. Triangles 0 (0, 1, 2) and 1 (2, 1,
// 3) share 1-2, which is edge 2 of the first and edge 0 of the second.
bool TriangleStripBuilder::Link(uint32_t a, uint32_t b, uint32_t v0, uint32_t v1)
{
    const int edgeA = EdgeNumber(m_Adjacency[a].vertices, v0, v1);
    const int edgeB = EdgeNumber(m_Adjacency[b].vertices, v0, v1);
    if (edgeA < 0 || edgeB < 0)
        return false;
    m_Adjacency[a].links[edgeA] = b | (uint32_t(edgeB) << 30);
    m_Adjacency[b].links[edgeB] = a | (uint32_t(edgeA) << 30);
    return true;
}

// Writes a strip into run from `position`, entering `face` over its edge x-y, and returns the
// vertex count, which is the faces visited plus two. `parity` is that of the first face: 0 when x,
// y and the third vertex follow its winding, 1 when they run against it. Only run.used is marked,
// so a try leaves the builder unchanged.
uint32_t TriangleStripBuilder::Grow(Run& run, uint32_t face, uint32_t x, uint32_t y, uint32_t position,
                                    int parity) const
{
    uint32_t written = 0;
    run.vertices[position + written++] = x;
    run.vertices[position + written++] = y;
    for (;;)
    {
        const Adjacency& f = m_Adjacency[face];
        uint32_t c = f.vertices[0];
        for (uint32_t v : f.vertices)
            if (v != x && v != y)
                c = v;
        run.vertices[position + written] = c;
        run.faces[position + written - 2] = face;
        ++written;
        run.used[face] = 1;

        // The next face must share the last two strip vertices, y and c.
        const int edge = EdgeNumber(f.vertices, y, c);
        const uint32_t link = edge < 0 ? kNoLink : f.links[edge];
        parity ^= 1;
        if (link == kNoLink)
            break;
        const uint32_t next = link & 0x3FFFFFFFu;
        if (run.used[next])
            break;
        // Continue only where the neighbour's winding comes out right in the strip.
        if (!HasDirectedEdge(m_Adjacency[next].vertices, parity == 0 ? y : c, parity == 0 ? c : y))
            break;
        face = next;
        x = y;
        y = c;
    }
    return written;
}

// Tries the seed's three edges, growing each strip both ways, and keeps the longest; a tie keeps
// the earlier try. Returns the number of triangles placed, which padding in `strip` does not
// change.
uint32_t TriangleStripBuilder::BestStrip(uint32_t seed, Array<uint32_t>& strip)
{
    const uint32_t n = static_cast<uint32_t>(m_Adjacency.size());
    const uint32_t* v = m_Adjacency[seed].vertices;
    const uint32_t starts[3][2] = {{v[0], v[1]}, {v[2], v[0]}, {v[1], v[2]}};

    int best = -1;
    uint32_t bestTotal = 0, bestForward = 0;
    for (int t = 0; t < 3; ++t)
    {
        Run& run = m_Tries[t];
        run.used = m_Used;
        run.vertices.assign(n + 5, 0xFFFFFFFFu);
        run.faces.assign(n + 2, 0xFFFFFFFFu);

        const uint32_t forward = Grow(run, seed, starts[t][0], starts[t][1], 0, 0);
        std::reverse(run.vertices.begin(), run.vertices.begin() + forward);
        std::reverse(run.faces.begin(), run.faces.begin() + (forward - 2));
        // After the reversal the seed is the last triangle, so growth resumes over its three
        // vertices, which the total counts once. Its order now runs against its winding, hence
        // parity 1.
        const uint32_t backward = Grow(run, seed, run.vertices[forward - 3], run.vertices[forward - 2], forward - 3, 1);
        const uint32_t total = forward + backward - 3;
        if (total > bestTotal)
        {
            best = t;
            bestTotal = total;
            bestForward = forward;
        }
    }

    Run& run = m_Tries[best];
    // Marked only now, because each try worked on its own copy of m_Used.
    for (uint32_t i = 0; i < bestTotal - 2; ++i)
        m_Used[run.faces[i]] = 1;

    strip.assign(run.vertices.begin(), run.vertices.begin() + bestTotal);
    if (bestForward & 1)
    {
        // The forward part was reversed with an odd count: flip the winding back.
        if (bestTotal == 3 || bestTotal == 4)
            std::swap(strip[1], strip[2]);
        else
        {
            // Reversing an odd-length strip flips every winding. At even length the triangles also
            // change parity, which cancels the flip, so a doubled first vertex shifts them by one:
            // a b c d e f becomes f f e d c b a.
            std::reverse(strip.begin(), strip.end());
            if ((bestTotal - bestForward) & 1)
                strip.insert(strip.begin(), strip.front());
        }
    }
    return bestTotal - 2;
}

bool TriangleStripBuilder::Compute(Result& result)
{
    // Cleared first, so a failed call leaves no strip in the result.
    result = Result{};
    try
    {
        const uint32_t n = static_cast<uint32_t>(m_Adjacency.size());
        Array<uint32_t> linkCounts(n);
        for (uint32_t t = 0; t < n; ++t)
            for (uint32_t link : m_Adjacency[t].links)
                linkCounts[t] += link != kNoLink;
        // A fresh sorter: equal counts must stay in triangle order.
        RadixSorter sorter;
        const uint32_t* order = sorter.Sort(linkCounts.data(), n, false).GetRanks();
        Array<uint32_t> seeds(order, order + n);

        m_Used.assign(n, 0);
        m_StripLengths.clear();
        m_StripVertices.clear();
        Array<uint32_t> strip;
        uint32_t done = 0;
        for (uint32_t i = 0; i < n && done < n; ++i)
        {
            if (m_Used[seeds[i]])
                continue;
            done += BestStrip(seeds[i], strip);
            m_StripLengths.push_back(static_cast<uint32_t>(strip.size()));
            m_StripVertices.insert(m_StripVertices.end(), strip.begin(), strip.end());
        }
        JoinStrips();
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    result.stripCount = m_Adjacency.empty() ? 0 : 1;
    result.stripLengths = &m_JoinedLength;
    result.stripVertices = m_Joined.data();
    return true;
}

// Strips 0 1 2 and 5 6 7 become 0 1 2 2 5 5 5 6 7: the second starts at position 6, so its winding
// holds.
void TriangleStripBuilder::JoinStrips()
{
    m_Joined.clear();
    const uint32_t* strip = m_StripVertices.data();
    const uint32_t* previous = nullptr;
    uint32_t previousLength = 0;
    for (uint32_t length : m_StripLengths)
    {
        const uint32_t* begin = strip;
        uint32_t count = length;
        if (previous)
        {
            // Degenerate bridge; keep every strip starting at an even position.
            m_Joined.push_back(previous[previousLength - 1]);
            m_Joined.push_back(begin[0]);
            if (m_Joined.size() & 1)
            {
                // A strip that already starts with a doubled vertex drops one copy, which fixes
                // the parity without adding another.
                if (begin[1] == begin[0])
                {
                    ++begin;
                    --count;
                }
                else
                {
                    m_Joined.push_back(begin[0]);
                }
            }
        }
        m_Joined.insert(m_Joined.end(), begin, begin + count);
        // Uses the whole strip, not begin and count, so a dropped vertex does not upset the last
        // index or the step to the next strip.
        previous = strip;
        previousLength = length;
        strip += length;
    }
    m_JoinedLength = static_cast<uint32_t>(m_Joined.size());
}

} // namespace Orvex
