#include "platform/tess/Tessellator.h"

#include <GL/glu.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace Orvex
{
namespace
{
// What the GLU callbacks fill while one tessellation runs. Vertex data
// pointers carry index + 1 (GLU treats a null combine result as an error).
struct TessRun
{
    std::vector<double> positions; // x, y, z per vertex
    std::vector<int> triangles;
    int pending[3] = {0, 0, 0};
    int pendingCount = 0;
    bool failed = false;
};

void* IndexToData(int index)
{
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(index) + 1);
}

int DataToIndex(void* data)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(data) - 1);
}

void GLAPIENTRY OnBegin(GLenum, void* user)
{
    static_cast<TessRun*>(user)->pendingCount = 0;
}

void GLAPIENTRY OnVertex(void* vertexData, void* user)
{
    TessRun& run = *static_cast<TessRun*>(user);
    run.pending[run.pendingCount++] = DataToIndex(vertexData);
    if (run.pendingCount == 3)
    {
        run.triangles.insert(run.triangles.end(), run.pending, run.pending + 3);
        run.pendingCount = 0;
    }
}

// Having an edge-flag callback makes GLU emit independent triangles only.
void GLAPIENTRY OnEdgeFlag(GLboolean, void*)
{
}

void GLAPIENTRY OnCombine(GLdouble coords[3], void* [4], GLfloat[4], void** outData, void* user)
{
    TessRun& run = *static_cast<TessRun*>(user);
    const int index = static_cast<int>(run.positions.size() / 3);
    run.positions.insert(run.positions.end(), {coords[0], coords[1], coords[2]});
    *outData = IndexToData(index);
}

void GLAPIENTRY OnError(GLenum, void* user)
{
    static_cast<TessRun*>(user)->failed = true;
}

GLdouble GluWinding(TessWinding winding)
{
    switch (winding)
    {
    case TessWinding::kNonZero:
        return GLU_TESS_WINDING_NONZERO;
    case TessWinding::kPositive:
        return GLU_TESS_WINDING_POSITIVE;
    case TessWinding::kNegative:
        return GLU_TESS_WINDING_NEGATIVE;
    case TessWinding::kAbsGeqTwo:
        return GLU_TESS_WINDING_ABS_GEQ_TWO;
    case TessWinding::kOdd:
        break;
    }
    return GLU_TESS_WINDING_ODD;
}

double Cross(const std::vector<double>& p, int o, int a, int b)
{
    const double ax = p[3 * a] - p[3 * o], ay = p[3 * a + 1] - p[3 * o + 1];
    const double bx = p[3 * b] - p[3 * o], by = p[3 * b + 1] - p[3 * o + 1];
    return ax * by - ay * bx;
}

using Polygon = std::vector<int>;

// Rotates the polygon so that it starts at the given position.
Polygon StartingAt(const Polygon& polygon, std::size_t start)
{
    Polygon out;
    out.reserve(polygon.size());
    for (std::size_t i = 0; i < polygon.size(); ++i)
        out.push_back(polygon[(start + i) % polygon.size()]);
    return out;
}

// Joins p (holding edge a->b at position i) and q (holding b->a at position j)
// across that edge when the result is convex and small enough.
bool TryMerge(const std::vector<double>& positions, const Polygon& p, std::size_t i, const Polygon& q, std::size_t j,
              int maxVertices, Polygon& merged)
{
    if (static_cast<int>(p.size() + q.size()) - 2 > maxVertices)
        return false;
    // p from b round to a, then q's vertices strictly between a and b.
    const Polygon pb = StartingAt(p, (i + 1) % p.size()); // b ... a
    const Polygon qa = StartingAt(q, (j + 1) % q.size()); // a ... b
    merged = pb;
    merged.insert(merged.end(), qa.begin() + 1, qa.end() - 1);
    const std::size_t n = merged.size();
    for (std::size_t k = 0; k < n; ++k)
    {
        if (Cross(positions, merged[k], merged[(k + 1) % n], merged[(k + 2) % n]) < 0.0)
            return false;
    }
    return true;
}

// Greedy merge of neighbouring counter-clockwise polygons, as long as any pair can be merged.
std::vector<Polygon> MergeConvex(const std::vector<double>& positions, std::vector<Polygon> polygons, int maxVertices)
{
    bool mergedAny = true;
    while (mergedAny)
    {
        mergedAny = false;
        std::map<std::pair<int, int>, std::pair<std::size_t, std::size_t>> edges; // (a, b) -> (polygon, position)
        for (std::size_t pi = 0; pi < polygons.size(); ++pi)
        {
            const Polygon& p = polygons[pi];
            for (std::size_t k = 0; k < p.size(); ++k)
                edges[{p[k], p[(k + 1) % p.size()]}] = {pi, k};
        }
        std::vector<bool> gone(polygons.size(), false);
        for (std::size_t pi = 0; pi < polygons.size(); ++pi)
        {
            if (gone[pi])
                continue;
            for (std::size_t k = 0; k < polygons[pi].size() && !gone[pi]; ++k)
            {
                const Polygon& p = polygons[pi];
                auto twin = edges.find({p[(k + 1) % p.size()], p[k]});
                if (twin == edges.end() || twin->second.first == pi || gone[twin->second.first])
                    continue;
                const std::size_t qi = twin->second.first;
                const Polygon& q = polygons[qi];
                if (q[twin->second.second] != p[(k + 1) % p.size()] || q[(twin->second.second + 1) % q.size()] != p[k])
                    continue; // stale entry of a polygon changed in this pass
                Polygon merged;
                if (!TryMerge(positions, p, k, q, twin->second.second, maxVertices, merged))
                    continue;
                polygons[pi] = merged;
                gone[qi] = true;
                mergedAny = true;
                // The merged polygon's edges are re-indexed in the next pass.
                break;
            }
        }
        std::vector<Polygon> kept;
        for (std::size_t pi = 0; pi < polygons.size(); ++pi)
        {
            if (!gone[pi])
                kept.push_back(std::move(polygons[pi]));
        }
        polygons = std::move(kept);
    }
    return polygons;
}

} // namespace

void Tessellator::AddContour(const float* xy, int count)
{
    if (xy == nullptr || count < 1)
        return;
    m_Contours.emplace_back(xy, xy + 2 * count);
}

bool Tessellator::Tessellate(TessWinding winding, int maxVerticesPerPolygon)
{
    m_Vertices.clear();
    m_Elements.clear();
    m_MaxVertices = maxVerticesPerPolygon < 3 ? 3 : maxVerticesPerPolygon;

    TessRun run;
    for (const std::vector<float>& contour : m_Contours)
    {
        for (std::size_t i = 0; i < contour.size(); i += 2)
            run.positions.insert(run.positions.end(), {contour[i], contour[i + 1], 0.0});
    }
    // GLU's sweep cannot order a NaN or an infinity and fails inside itself.
    for (const double value : run.positions)
        if (!std::isfinite(value))
            return false;

    GLUtesselator* tess = gluNewTess();
    if (tess == nullptr)
        return false;
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&OnBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(&OnEdgeFlag));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&OnError));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GluWinding(winding));
    gluTessNormal(tess, 0.0, 0.0, 1.0);

    // GLU keeps the coordinate pointers until the polygon ends: take a copy
    // that does not move while combine callbacks grow run.positions.
    const std::vector<double> inputs = run.positions;
    gluTessBeginPolygon(tess, &run);
    int index = 0;
    for (const std::vector<float>& contour : m_Contours)
    {
        gluTessBeginContour(tess);
        for (std::size_t i = 0; i < contour.size(); i += 2, ++index)
            gluTessVertex(tess, const_cast<GLdouble*>(&inputs[3 * index]), IndexToData(index));
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    if (run.failed)
        return false;

    std::vector<Polygon> polygons;
    for (std::size_t t = 0; t + 2 < run.triangles.size(); t += 3)
    {
        Polygon triangle{run.triangles[t], run.triangles[t + 1], run.triangles[t + 2]};
        if (Cross(run.positions, triangle[0], triangle[1], triangle[2]) < 0.0)
            std::swap(triangle[1], triangle[2]);
        polygons.push_back(triangle);
    }
    polygons = MergeConvex(run.positions, std::move(polygons), m_MaxVertices);

    // Only the vertices the polygons use, in order of first use.
    std::map<int, int> remap;
    for (const Polygon& polygon : polygons)
    {
        for (int v : polygon)
        {
            auto [it, added] = remap.emplace(v, static_cast<int>(m_Vertices.size() / 2));
            if (added)
            {
                m_Vertices.push_back(static_cast<float>(run.positions[3 * v]));
                m_Vertices.push_back(static_cast<float>(run.positions[3 * v + 1]));
            }
        }
        for (int k = 0; k < m_MaxVertices; ++k)
            m_Elements.push_back(k < static_cast<int>(polygon.size()) ? remap[polygon[k]] : kUndefinedIndex);
    }
    return true;
}

} // namespace Orvex
