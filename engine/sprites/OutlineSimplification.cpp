// Reduces a straightened outline to a share of its vertices: by collapsing
// the vertex whose removal adds the least area (method 1), or by keeping the
// vertices farthest from the chords of the longest spans (any other method).
// Both restart from the outline's initial vertices.

#include "engine/sprites/internal/OutlineSimplification.h"
#include "engine/sprites/AlphaOutlineGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex
{
namespace
{
Vector2f Pos(const OutlineVertex& v)
{
    return Vector2f(v.x, v.y);
}

int32_t Bits(float f)
{
    int32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    return bits;
}

int Wrap(int index, int n)
{
    return ((index % n) + n) % n;
}

float Distance(Vector2f a, Vector2f b)
{
    return Magnitude(a - b);
}

float DistanceToSegment(Vector2f p, Vector2f a, Vector2f b)
{
    const Vector2f ab = b - a;
    const float u = (p.x - a.x) * ab.x + (p.y - a.y) * ab.y;
    const float lengthSq = ab.x * ab.x + ab.y * ab.y;
    if (u <= 0.0f)
        return Distance(p, a);
    if (u >= lengthSq)
        return Distance(p, b);
    return Distance(p, a + ab * (u / lengthSq));
}

// Max-heap of spans by length, with fixed tie rules so results repeat.
class SpanHeap
{
public:
    bool Empty() const { return m_Items.empty(); }
    void Push(const OutlineSpan& span)
    {
        m_Items.push_back(span);
        SiftUp(m_Items.size() - 1);
    }
    OutlineSpan Pop()
    {
        const OutlineSpan top = m_Items.front();
        const OutlineSpan last = m_Items.back();
        m_Items.pop_back();
        if (m_Items.empty())
            return top;
        size_t hole = 0;
        const size_t n = m_Items.size();
        for (;;)
        {
            const size_t left = 2 * hole + 1, right = left + 1;
            if (left >= n)
                break;
            const size_t child = right < n && !(m_Items[right].length < m_Items[left].length) ? right : left;
            m_Items[hole] = m_Items[child];
            hole = child;
        }
        m_Items[hole] = last;
        SiftUp(hole);
        return top;
    }

private:
    void SiftUp(size_t i)
    {
        const OutlineSpan item = m_Items[i];
        while (i > 0)
        {
            const size_t parent = (i - 1) / 2;
            if (!(m_Items[parent].length < item.length))
                break;
            m_Items[i] = m_Items[parent];
            i = parent;
        }
        m_Items[i] = item;
    }

    std::vector<OutlineSpan> m_Items;
};

void CollapseByArea(TracedOutline& outline, int target)
{
    std::vector<OutlineVertex>& v = outline.vertices;
    std::vector<int32_t>& queue = outline.recomputeQueue;
    target = std::max(target, 5);
    queue.clear();
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
        queue.push_back(i);
    for (;;)
    {
        const int before = static_cast<int>(v.size());
        for (int32_t i : queue)
        {
            ComputeVertexNormal(v, i);
            ComputeConvexity(outline, i);
        }
        for (int32_t i : queue)
        {
            if (v[i].convexity < 1)
                ExtrusionCost(outline, i);
            else
                RemovalCost(outline, i);
        }
        queue.clear();
        if (!CollapseStep(outline) || before <= target)
            break;
    }
}

void Subdivide(TracedOutline& outline, int target)
{
    const std::vector<OutlineVertex>& initial = outline.initialVertices;
    int budget = std::max(target, 4) - 2;
    const int h = FarthestVertexFrom(outline, 0);
    const int l = FarthestVertexFrom(outline, h);
    std::vector<bool> keep(initial.size(), false);
    SpanHeap heap;
    auto pushSpan = [&](int s, int e)
    {
        const OutlineSpan span = AnalyseSpan(outline, s, e);
        if (span.farthest >= 0)
            heap.Push(span);
    };
    pushSpan(h, l);
    pushSpan(l, h);
    keep[h] = keep[l] = true;
    while (!heap.Empty())
    {
        const OutlineSpan span = heap.Pop();
        keep[span.farthest] = true;
        if (--budget == 0)
            break;
        pushSpan(span.start, span.farthest);
        pushSpan(span.farthest, span.end);
    }
    std::vector<OutlineVertex> kept;
    for (size_t i = 0; i < initial.size(); ++i)
    {
        if (keep[i])
            kept.push_back(initial[i]);
    }
    outline.vertices = std::move(kept);
}

// Where the line through p1 and p2 meets x = b (vertical) or y = b.
Vector2f Crossing(Vector2f p1, Vector2f p2, double b, bool vertical)
{
    const double slope = (double(p2.y) - p1.y) / (double(p2.x) - p1.x);
    const double intercept = p1.y - p1.x * slope;
    if (vertical)
        return Vector2f(static_cast<float>(b), static_cast<float>(intercept + slope * b));
    if (std::isinf(slope) || std::isnan(slope))
        return Vector2f(p1.x, static_cast<float>(b));
    return Vector2f(static_cast<float>((b - intercept) / slope), static_cast<float>(b));
}

void ClipAgainst(std::vector<OutlineVertex>& ring, int axis, float bound, bool keepAbove)
{
    auto inside = [&](const OutlineVertex& p)
    {
        const float value = axis == 0 ? p.x : p.y;
        return keepAbove ? value >= bound : value <= bound;
    };
    auto emit = [](std::vector<OutlineVertex>& out, Vector2f p)
    {
        OutlineVertex vertex;
        vertex.x = p.x;
        vertex.y = p.y;
        out.push_back(vertex);
    };
    std::vector<OutlineVertex> out;
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i)
    {
        const OutlineVertex& c = ring[i];
        const OutlineVertex& next = ring[(i + 1) % n];
        if (inside(next))
        {
            if (!inside(c))
                emit(out, Crossing(Pos(next), Pos(c), bound, axis == 0));
            emit(out, Pos(next));
        }
        else if (inside(c))
            emit(out, Crossing(Pos(c), Pos(next), bound, axis == 0));
    }
    ring = std::move(out);
}

} // namespace

bool NearZero(float f)
{
    const int32_t bits = Bits(f);
    return (bits >= 0 && bits <= 10) || bits == Bits(-0.0f);
}

bool NearOne(float f)
{
    return std::abs(static_cast<int64_t>(Bits(f)) - Bits(1.0f)) <= 10;
}

void ComputeConvexity(TracedOutline& outline, int index)
{
    std::vector<OutlineVertex>& v = outline.vertices;
    const int n = static_cast<int>(v.size());
    const int i = Wrap(index, n);
    const Vector2f a = Pos(v[Wrap(i - 1, n)]), b = Pos(v[i]), c = Pos(v[Wrap(i + 1, n)]);
    const float cross = Cross(c - a, b - a);
    if (cross > 0.0f)
        v[i].convexity = 1;
    else if (cross < 0.0f)
        v[i].convexity = -1;
    else
        v[i].convexity = (a.y != c.y ? a.y < c.y : c.x < a.x) ? 1 : -1;
}

void RemovalCost(TracedOutline& outline, int index)
{
    std::vector<OutlineVertex>& v = outline.vertices;
    const int n = static_cast<int>(v.size());
    if (n < 3)
        return;
    const int i = Wrap(index, n);
    const Vector2f p = Pos(v[Wrap(i - 1, n)]), vertex = Pos(v[i]), next = Pos(v[Wrap(i + 1, n)]);
    const float c = Cross(next - p, vertex - p);
    v[i].cost = c > 0.0f || NearZero(c) ? c : -1.0f;
    v[i].extrusion = 0.0f;
}

void ExtrusionCost(TracedOutline& outline, int index)
{
    std::vector<OutlineVertex>& v = outline.vertices;
    const int n = static_cast<int>(v.size());
    if (n < 5)
        return;
    const int i = Wrap(index, n);
    OutlineVertex& self = v[i];
    auto refuse = [&self]
    {
        self.cost = -1.0f;
        self.extrusion = 0.0f;
    };
    const OutlineVertex& pv = v[Wrap(i - 1, n)];
    const OutlineVertex& nv = v[Wrap(i + 1, n)];
    const Vector2f q = Pos(v[Wrap(i - 2, n)]), r = Pos(v[Wrap(i + 2, n)]);
    const Vector2f p = Pos(pv), next = Pos(nv), vertex = Pos(self);
    const Vector2f np(pv.nx, pv.ny), nn(nv.nx, nv.ny);
    const float g = np.x * nn.x + np.y * nn.y;
    if (g < 0.0f || NearZero(g) || NearOne(g))
        return refuse();
    const float w = -Cross(np, nn);
    const float a = Cross(nn - np, vertex - p) + Cross(np, next - p);
    const float b = -Cross(next - p, vertex - p);
    float d = 0.0f;
    if (std::fabs(w) < 1e-5f)
    {
        if (std::fabs(a) <= 1e-5f)
            return refuse();
        d = std::max(b / a, -1.0f);
    }
    else
    {
        const float disc = a * a - 4.0f * w * b;
        if (disc < 0.0f)
            return refuse();
        const float r1 = (a + std::sqrt(disc)) * 0.5f / w;
        const float r2 = (a - std::sqrt(disc)) * 0.5f / w;
        d = r1 > 0.0f && r2 > 0.0f ? std::min(r1, r2) : std::max(r1, r2);
    }
    if (!(d > 0.0f || NearZero(d)))
        return refuse();
    const Vector2f p2 = p + np * d, n2 = next + nn * d;
    self.cost = Cross(vertex - p2, p - p2) + Cross(p2 - q, p - q) + Cross(n2 - vertex, next - vertex) +
                Cross(r - n2, next - n2);
    self.extrusion = d;
}

int CheapestVertex(const TracedOutline& outline)
{
    int best = -1;
    float bestKey = 0.0f;
    for (int i = 0; i < static_cast<int>(outline.vertices.size()); ++i)
    {
        const OutlineVertex& v = outline.vertices[i];
        if (!(v.cost >= 0.0f))
            continue;
        const float key = v.cost + v.accumulatedCost;
        if (best < 0 || key < bestKey)
        {
            best = i;
            bestKey = key;
        }
    }
    return best;
}

bool SegmentCrossesOutline(const TracedOutline& outline, Vector2f a, Vector2f b, int ignoredVertex)
{
    const std::vector<OutlineVertex>& v = outline.vertices;
    const size_t n = v.size();
    for (size_t k = 0; k < n; ++k)
    {
        if (ignoredVertex >= 0 && (k == size_t(ignoredVertex) || (k + 1) % n == size_t(ignoredVertex)))
            continue;
        const Vector2f e0 = Pos(v[k]), e1 = Pos(v[(k + 1) % n]);
        if (e0 == a || e1 == b || e0 == b || e1 == a)
            continue;
        const float den = Cross(b - a, e1 - e0);
        if (std::fabs(den) < 1e-5f)
            continue;
        const double s = double(Cross(e1 - e0, a - e0)) / double(den);
        const double t = double(Cross(b - a, a - e0)) / double(den);
        if (s >= 0.0 && s <= 1.0 && t >= 0.0 && t <= 1.0)
            return true;
    }
    return false;
}

bool CollapseStep(TracedOutline& outline)
{
    std::vector<OutlineVertex>& v = outline.vertices;
    std::vector<int32_t>& queue = outline.recomputeQueue;
    const int n = static_cast<int>(v.size());
    if (n < 5)
        return false;
    int removed = -1;
    for (int attempt = 0; attempt < n && removed < 0; ++attempt)
    {
        const int e = CheapestVertex(outline);
        if (e < 0)
            return false;
        OutlineVertex& pv = v[Wrap(e - 1, n)];
        OutlineVertex& nv = v[Wrap(e + 1, n)];
        const float cost = v[e].cost;
        if (v[e].convexity <= 0)
        {
            const float d = v[e].extrusion;
            const Vector2f p2 = Pos(pv) + Vector2f(pv.nx, pv.ny) * d;
            const Vector2f n2 = Pos(nv) + Vector2f(nv.nx, nv.ny) * d;
            // The new edge passes through the dropped vertex by construction:
            // the dropped vertex's own two edges go with it and do not count.
            const bool c1 = SegmentCrossesOutline(outline, Pos(v[Wrap(e - 2, n)]), p2, e);
            const bool c2 = SegmentCrossesOutline(outline, p2, n2, e);
            const bool c3 = SegmentCrossesOutline(outline, n2, Pos(v[Wrap(e + 2, n)]), e);
            if (c1 || c2 || c3)
            {
                v[e].cost = -1.0f;
                continue;
            }
            pv.x = p2.x;
            pv.y = p2.y;
            nv.x = n2.x;
            nv.y = n2.y;
            pv.accumulatedCost += cost;
            nv.accumulatedCost += cost;
            for (int offset : {-2, -1, 1, 2})
                queue.push_back(Wrap(e + offset, n));
        }
        else
        {
            if (SegmentCrossesOutline(outline, Pos(pv), Pos(nv)))
            {
                v[e].cost = -1.0f;
                continue;
            }
            pv.accumulatedCost += cost;
            nv.accumulatedCost += cost;
            queue.push_back(e);
            queue.push_back(Wrap(e + 1, n));
        }
        removed = e;
    }
    if (removed < 0)
        return false;
    v.erase(v.begin() + removed);
    for (int32_t& index : queue)
    {
        if (index > removed)
            --index;
        index = Wrap(index, n - 1);
    }
    return true;
}

int FarthestVertexFrom(const TracedOutline& outline, int index)
{
    const std::vector<OutlineVertex>& v = outline.initialVertices;
    if (v.empty())
        return -1;
    const Vector2f from = Pos(v[Wrap(index, static_cast<int>(v.size()))]);
    int best = -1;
    float bestDistance = -1.0f;
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
    {
        const float d = Distance(from, Pos(v[i]));
        if (d >= bestDistance)
        {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

OutlineSpan AnalyseSpan(const TracedOutline& outline, int s, int e)
{
    const std::vector<OutlineVertex>& v = outline.initialVertices;
    const int n = static_cast<int>(v.size());
    OutlineSpan span{s, e, -1, Wrap(e - s, n)};
    if (s == e)
        return span;
    float best = -1.0f;
    for (int i = s; i != e; i = (i + 1) % n)
    {
        const float d = DistanceToSegment(Pos(v[i]), Pos(v[s]), Pos(v[e]));
        if (d >= best)
        {
            best = d;
            span.farthest = i;
        }
    }
    return span;
}

void ClipOutlineToBounds(TracedOutline& outline)
{
    ClipAgainst(outline.vertices, 0, outline.minX, true);
    ClipAgainst(outline.vertices, 0, outline.maxX, false);
    ClipAgainst(outline.vertices, 1, outline.minY, true);
    ClipAgainst(outline.vertices, 1, outline.maxY, false);
}

void SimplifyOutline(TracedOutline& outline, float detail, int method)
{
    outline.vertices = outline.initialVertices;
    const int n = static_cast<int>(outline.vertices.size());
    const float k = detail < 0.0f ? 0.0f : std::min(detail, 1.0f);
    const int target = static_cast<int>(static_cast<float>(n) * (1.0f - k));
    if (n >= 5)
    {
        if (method == 1)
            CollapseByArea(outline, target);
        else
            Subdivide(outline, target);
    }
    if (outline.sign == kOutlineSolid && method == 1)
        ClipOutlineToBounds(outline);
}

} // namespace Orvex
