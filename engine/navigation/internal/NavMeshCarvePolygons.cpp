/*
 * Cuts convex regions out of a tile's polygons and keeps the rest as convex polygons. LoadTile
 * fills the pool, Carve clips, subtracts, merges and appends the pieces region by region, and
 * Finish links neighbours by polygon index, so it has to run last. Polygons and user values are
 * parallel arrays, and vertices are only appended, so stored vertex indices stay valid. Cutting
 * works on unsnapped points until a piece enters the pool.
 */
#include "engine/navigation/internal/NavMeshCarvePolygons.h"

#include <cstring>

namespace Orvex
{
namespace
{
constexpr float kValidityEpsilon = 1e-8f;
constexpr int kMaxPoolVertices = 0xFFFF;

float SnapCoordinate(float v)
{
    float t = 100.0f * v + 0.5f;
    // The cast truncates toward zero, so negative values are shifted down first. For v = -0.014, t
    // is -0.9, the shift gives about -1.9 and the cast -1, hence -0.01; without the shift the
    // result would be 0.
    if (t < 0.0f)
        t -= 0.99999994f;
    return float(int(t)) * kCarveGrid;
}

// Twice the signed area seen from the polygon's first corner; positive for
// the tiles' winding.
float WindingArea(NavVec3 a, NavVec3 b, NavVec3 c)
{
    return (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
}

bool Convex(NavVec3 previous, NavVec3 vertex, NavVec3 next)
{
    return (next.x - previous.x) * (vertex.z - previous.z) - (next.z - previous.z) * (vertex.x - previous.x) > 0.0f;
}

// The triangle counts only when valid as computed and with its hole corners
// snapped, so it survives entering the pool.
void EmitTriangle(std::vector<CarvePoints>& out, NavVec3 a, NavVec3 b, NavVec3 c, bool aHole, bool bHole, bool cHole)
{
    CarvePoints triangle = {a, b, c};
    if (!IsValidCarvePolygon(triangle))
        return;
    const CarvePoints snapped = {aHole ? SnapToCarveGrid(a) : a, bHole ? SnapToCarveGrid(b) : b,
                                 cHole ? SnapToCarveGrid(c) : c};
    if (!IsValidCarvePolygon(snapped))
        return;
    // The unsnapped corners are kept: pieces then share identical corner values, which the exact
    // comparisons in TryMergeConvexPolygons need.
    out.push_back(std::move(triangle));
}

bool TryEmitTriangle(std::vector<CarvePoints>& out, NavVec3 a, NavVec3 b, NavVec3 c, bool aHole, bool bHole, bool cHole)
{
    const std::size_t before = out.size();
    EmitTriangle(out, a, b, c, aHole, bHole, cHole);
    return out.size() != before;
}
} // namespace

NavVec3 SnapToCarveGrid(NavVec3 v)
{
    return {SnapCoordinate(v.x), SnapCoordinate(v.y), SnapCoordinate(v.z)};
}

bool IsValidCarvePolygon(const NavVec3* points, int count)
{
    if (count < 3)
        return false;
    const NavVec3 v0 = points[0];
    float s = 0.0f;
    for (int i = 2; i < count; ++i)
        s += WindingArea(v0, points[i - 1], points[i]);
    float m = 0.0f;
    for (int i = 1; i < count; ++i)
    {
        const float d = navDistanceSquared(v0, points[i]);
        if (d > m)
            m = d;
    }
    // Limits thickness relative to length: with a farthest corner 10 away from the first, m is 100
    // and s must exceed 0.001. The separate sign test is needed because squaring would let
    // reversed polygons through.
    return s > 0.0f && s * s > m * kValidityEpsilon;
}

// Starts with the closing edge from the last corner to the first. A polygon that only touches the
// plane from outside yields its touching corners, not an empty result.
CarvePoints ClipPolygonByPlane(const CarvePoints& points, const CarvePlane& plane)
{
    CarvePoints out;
    const std::size_t n = points.size();
    if (n == 0)
        return out;
    out.reserve(n + 2);
    float previousDistance = navDot(plane.normal, points[n - 1]) + plane.d;
    NavVec3 previous = points[n - 1];
    for (std::size_t i = 0; i < n; ++i)
    {
        const NavVec3 current = points[i];
        const float distance = navDot(plane.normal, current) + plane.d;
        if (distance < 0.0f && previousDistance > 0.0f)
        {
            // t weights the outside corner in both branches, so an edge walked the other way by a
            // neighbour gives the same cut point. With distances 3 and -1, t is 0.25: a quarter of
            // previous, three quarters of current.
            const float t = -distance / (previousDistance - distance);
            out.push_back(previous * t + current * (1.0f - t));
        }
        else if (distance > 0.0f && previousDistance < 0.0f)
        {
            const float t = -previousDistance / (distance - previousDistance);
            out.push_back(current * t + previous * (1.0f - t));
        }
        if (distance <= 0.0f)
            out.push_back(current);
        previous = current;
        previousDistance = distance;
    }
    return out;
}

CarvePoints ClipPolygonByPlanes(const CarvePoints& points, const CarvePlaneList& planes)
{
    CarvePoints result;
    result.reserve(planes.size() + 6);
    result = points;
    for (const CarvePlane& plane : planes)
    {
        result = ClipPolygonByPlane(result, plane);
        if (result.empty())
            break;
    }
    return result;
}

std::vector<CarvePoints> SubtractConvexPolygon(const CarvePoints& outer, const CarvePoints& hole)
{
    std::vector<CarvePoints> out;
    const int n = int(outer.size());
    const int m = int(hole.size());
    if (n == 0 || m == 0)
        return out;
    // The region touches at a single point: fan from it to each outer edge. Edges that contain the
    // point give flat triangles, which EmitTriangle drops.
    if (m == 1)
    {
        for (int i = 0; i < n; ++i)
            EmitTriangle(out, outer[size_t(i)], outer[size_t((i + 1) % n)], hole[0], false, false, true);
        return out;
    }

    // Per hole corner, the outer corner chosen for the hole edge arriving at it (first) and
    // leaving it (last), or -1. used marks outer edges already covered.
    std::vector<int> first(size_t(m), -1);
    std::vector<int> last(size_t(m), -1);
    std::vector<bool> used(size_t(n), false);
    auto P = [&](int k) { return outer[size_t(((k % n) + n) % n)]; };

    for (int c = 0; c < m; ++c)
    {
        const int p = c == 0 ? m - 1 : c - 1;
        const NavVec3 hc = hole[size_t(c)];
        const NavVec3 hp = hole[size_t(p)];
        int best = -1;
        float bestValue = 0.0f;
        for (int k = 0; k < n; ++k)
        {
            const NavVec3 pk = outer[size_t(k)];
            // Positive when the outer corner lies beyond the hole edge. The edge is fixed in this
            // loop, so the largest value means the farthest corner; ties keep the lowest index.
            const float value = (hp.z - hc.z) * (pk.x - hc.x) - (hp.x - hc.x) * (pk.z - hc.z);
            if (value > 0.0f && (best < 0 || value > bestValue))
            {
                best = k;
                bestValue = value;
            }
        }
        // No outer corner lies beyond this edge, as when it runs along the outer boundary, so
        // there is nothing to fill there.
        if (best < 0)
            continue;
        first[size_t(c)] = best;
        last[size_t(p)] = best;
        EmitTriangle(out, hc, hp, outer[size_t(best)], true, true, false);
    }

    // Fills the gaps between the hole-edge triangles by joining outer edges to hole corners. A
    // square hole centred in a parallel square gets 4 triangles of each kind, 8 in all.
    for (int v = 0; v < m; ++v)
    {
        const NavVec3 hv = hole[size_t(v)];
        if (first[size_t(v)] != -1)
        {
            int w = first[size_t(v)];
            for (int step = 0; step < n && w != last[size_t(v)]; ++step)
            {
                if (!used[size_t(w)])
                {
                    if (!TryEmitTriangle(out, P(w), P(w + 1), hv, false, false, true))
                        break;
                    used[size_t(w)] = true;
                }
                w = (w + 1) % n;
            }
        }
        // Walks the same span from the other end, for edges the forward walk did not reach. The
        // used flags keep an edge from being covered twice.
        if (last[size_t(v)] != -1)
        {
            int w = last[size_t(v)];
            for (int step = 0; step < n && w != first[size_t(v)]; ++step)
            {
                const int edge = (w - 1 + n) % n;
                if (!used[size_t(edge)])
                {
                    if (!TryEmitTriangle(out, P(w - 1), P(w), hv, false, false, true))
                        break;
                    used[size_t(edge)] = true;
                }
                w = edge;
            }
        }
    }
    return out;
}

bool TryMergeConvexPolygons(const CarvePoints& a, const CarvePoints& b, CarvePoints* merged)
{
    const int na = int(a.size());
    const int nb = int(b.size());
    if (na <= 2 || nb <= 2 || na + nb - 2 > kNavMaxPolygonVertices)
        return false;
    auto A = [&](int i) { return a[size_t(((i % na) + na) % na)]; };
    auto B = [&](int j) { return b[size_t(((j % nb) + nb) % nb)]; };
    for (int i = 0; i < na; ++i)
    {
        for (int j = 1; j <= nb; ++j)
        {
            // Both polygons wind the same way, so a shared edge runs in opposite directions in
            // them. The comparison is exact.
            if (!(A(i) == B(j)) || !(A(i + 1) == B(j - 1)))
                continue;
            const NavVec3 ap = A(i - 1);
            const NavVec3 ai = A(i);
            const NavVec3 bn = B(j + 1);
            // The corners where the outlines join must turn strictly. A failure ends the search
            // without trying another shared edge.
            if (!((ai.z - ap.z) * (bn.x - ap.x) - (ai.x - ap.x) * (bn.z - ap.z) > 0.0f))
                return false;
            const NavVec3 an = A(i + 1);
            const NavVec3 bp = B(j - 2);
            const NavVec3 aa = A(i + 2);
            if (!((bp.x - an.x) * (aa.z - an.z) - (bp.z - an.z) * (aa.x - an.x) > 0.0f))
                return false;
            CarvePoints result;
            result.reserve(size_t(na + nb - 2));
            // From a come all corners but A(i), from b all but B(j - 1); each dropped corner is
            // supplied by the other polygon.
            for (int k = 1; k < na; ++k)
                result.push_back(A(i + k));
            for (int k = 0; k < nb - 1; ++k)
                result.push_back(B(j + k));
            const int count = int(result.size());
            for (int k = 0; k < count; ++k)
            {
                if (!Convex(result[size_t((k + count - 1) % count)], result[size_t(k)],
                            result[size_t((k + 1) % count)]))
                    return false;
            }
            *merged = std::move(result);
            return true;
        }
    }
    return false;
}

void MergeConvexPieces(std::vector<CarvePoints>& pieces)
{
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        CarvePoints current = pieces[i];
        // Greedy: current absorbs pieces as it grows. Going from the back means an erase shifts
        // only pieces already tried.
        for (std::size_t j = pieces.size() - 1; j > i; --j)
        {
            CarvePoints merged;
            if (TryMergeConvexPolygons(current, pieces[j], &merged))
            {
                current = std::move(merged);
                pieces.erase(pieces.begin() + std::ptrdiff_t(j));
            }
        }
        pieces[i] = std::move(current);
    }
}

void NavMeshCarvePolygons::Reserve(int vertexCount, int polygonCount)
{
    m_Vertices.reserve(size_t(vertexCount));
    m_Polygons.reserve(size_t(polygonCount));
    m_UserValues.reserve(size_t(polygonCount));
}

int NavMeshCarvePolygons::AddSnappedVertex(NavVec3 point)
{
    m_Vertices.push_back(SnapToCarveGrid(point));
    return int(m_Vertices.size()) - 1;
}

void NavMeshCarvePolygons::AddPolygonIndices(const std::uint16_t* indices, int count, std::int32_t userValue)
{
    CarvePolygon polygon{};
    polygon.vertexCount = count < kNavMaxPolygonVertices ? count : kNavMaxPolygonVertices;
    std::memcpy(polygon.vertices, indices, sizeof(std::uint16_t) * size_t(polygon.vertexCount));
    m_Polygons.push_back(polygon);
    m_UserValues.push_back(userValue);
}

// Compares after snapping, so points that round to the same grid position share an index, which
// Finish needs to match edges.
int NavMeshCarvePolygons::FindOrAddVertex(NavVec3 point)
{
    const NavVec3 snapped = SnapToCarveGrid(point);
    for (std::size_t i = 0; i < m_Vertices.size(); ++i)
    {
        if (m_Vertices[i] == snapped)
            return int(i);
    }
    m_Vertices.push_back(snapped);
    return int(m_Vertices.size()) - 1;
}

bool NavMeshCarvePolygons::AddPolygonFromPoints(const CarvePoints& points, std::int32_t userValue, std::int32_t carved)
{
    const int count = int(points.size());
    if (count > kNavMaxPolygonVertices || !IsValidCarvePolygon(points))
        return false;
    CarvePolygon polygon{};
    polygon.vertexCount = count;
    polygon.carved = carved;
    CarvePoints pooled;
    pooled.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        const int index = FindOrAddVertex(points[size_t(i)]);
        // Tile data names vertices with 16 bits.
        if (index > kMaxPoolVertices)
            return false;
        polygon.vertices[i] = std::uint16_t(index);
        pooled.push_back(m_Vertices[size_t(index)]);
    }
    // Snapping can flatten or reverse a thin polygon, hence the second test. Vertices added before
    // a refusal stay in the pool.
    if (!IsValidCarvePolygon(pooled))
        return false;
    m_Polygons.push_back(polygon);
    m_UserValues.push_back(userValue);
    return true;
}

// Both arrays are erased together to stay parallel. Later polygons move down one index, so a
// calling loop must allow for it.
void NavMeshCarvePolygons::RemovePolygon(int index)
{
    m_Polygons.erase(m_Polygons.begin() + index);
    m_UserValues.erase(m_UserValues.begin() + index);
}

CarvePoints NavMeshCarvePolygons::GetPolygonPoints(const CarvePolygon& polygon) const
{
    CarvePoints points;
    points.reserve(size_t(polygon.vertexCount));
    for (int i = 0; i < polygon.vertexCount; ++i)
        points.push_back(m_Vertices[polygon.vertices[i]]);
    return points;
}

// Expects an empty pool, since the tile's vertex indices are copied without an offset. The user
// value is the tile's polygon index, which later pieces inherit.
void NavMeshCarvePolygons::LoadTile(const dtMeshTile& tile, NavVec3 centre)
{
    const NavMeshTileHeader& header = *tile.header;
    Reserve(header.vertexCount, header.polygonCount);
    for (int i = 0; i < header.vertexCount; ++i)
        AddSnappedVertex(tile.vertices[i] - centre);
    for (int i = 0; i < header.polygonCount; ++i)
    {
        const NavMeshPolygon& polygon = tile.polygons[i];
        if (polygon.areaAndType < 64)
            AddPolygonIndices(polygon.vertices, polygon.vertexCount, i);
    }
}

bool NavMeshCarvePolygons::Carve(const std::vector<CarvePlaneList>& planeLists)
{
    bool changed = false;
    for (const CarvePlaneList& planes : planeLists)
    {
        // Counts only the polygons present before this region. New pieces are appended past count,
        // so they meet the next region but not this one again.
        int count = int(m_Polygons.size());
        for (int j = 0; j < count; ++j)
        {
            const CarvePoints points = GetPolygonPoints(m_Polygons[size_t(j)]);
            const CarvePoints inside = ClipPolygonByPlanes(points, planes);
            if (inside.empty())
                continue;
            std::vector<CarvePoints> pieces = SubtractConvexPolygon(points, inside);
            MergeConvexPieces(pieces);
            const std::int32_t userValue = m_UserValues[size_t(j)];
            RemovePolygon(j);
            // With count 3 and j 0, removal leaves count 2 and j -1; the loop then looks at index
            // 0 again, where the next polygon now lies.
            --j;
            --count;
            for (const CarvePoints& piece : pieces)
                AddPolygonFromPoints(piece, userValue, 1);
            changed = true;
        }
    }
    return changed;
}

void NavMeshCarvePolygons::Finish()
{
    // The index stays put after a removal, since the next polygon has moved into its place.
    // Linking must wait until the indices are final.
    for (int i = 0; i < int(m_Polygons.size());)
    {
        const CarvePolygon& polygon = m_Polygons[size_t(i)];
        if (polygon.vertexCount < 3 || !IsValidCarvePolygon(GetPolygonPoints(polygon)))
            RemovePolygon(i);
        else
            ++i;
    }

    struct Edge
    {
        int low, high;
        int firstPolygon, secondPolygon;
        int firstEdge, secondEdge;
    };
    std::vector<Edge> edges;
    for (int i = 0; i < int(m_Polygons.size()); ++i)
    {
        CarvePolygon& polygon = m_Polygons[size_t(i)];
        std::memset(polygon.neighbours, 0, sizeof(polygon.neighbours));
        const int n = polygon.vertexCount;
        for (int step = 0; step < n; ++step)
        {
            const int k = (step + n - 1) % n;
            const int va = polygon.vertices[k];
            const int vb = polygon.vertices[(k + 1) % n];
            // Neighbours walk a shared edge in opposite directions, so the pair is stored ordered.
            // Matching is by vertex index, not by position.
            const int low = va < vb ? va : vb;
            const int high = va < vb ? vb : va;
            bool found = false;
            for (Edge& edge : edges)
            {
                if (edge.low != low || edge.high != high)
                    continue;
                found = true;
                // An edge joins at most two polygons; a third one using it gets no neighbour
                // there.
                if (edge.secondPolygon < 0)
                {
                    edge.secondPolygon = i;
                    edge.secondEdge = k;
                }
                break;
            }
            if (!found)
                edges.push_back({low, high, i, -1, k, -1});
        }
    }
    for (const Edge& edge : edges)
    {
        if (edge.secondPolygon < 0)
            continue;
        // Stored as index + 1 because 0 means none: polygons 0 and 3 sharing an edge record 4 and
        // 1.
        m_Polygons[size_t(edge.firstPolygon)].neighbours[edge.firstEdge] = std::uint16_t(edge.secondPolygon + 1);
        m_Polygons[size_t(edge.secondPolygon)].neighbours[edge.secondEdge] = std::uint16_t(edge.firstPolygon + 1);
    }
}

} // namespace Orvex
