#pragma once

// Outlines of the opaque parts of a block of RGBA32 texels, for colliders
// shaped after a sprite and for tight sprite meshes. Texels whose alpha
// passes a tolerance become a mask on the grid of pixel corners; each region
// of the mask is traced into a closed contour (solid '+' or hole '-'),
// straightened, pushed outward, simplified to a share of its vertices and
// rounded to whole corner coordinates. The outlines can then be handed out
// one by one or triangulated together (holes cut out by the non-zero rule).
//
// Coordinates: x is the column, y the row as the caller lays out the texels
// (row 0 first); pixel (x, y) covers corners (x, y) .. (x + 1, y + 1).
// Cost: grids of (width + 1) x (height + 1) bits, one walk per region, and a
// simplification that scans the ring once per removed vertex. Calling thread
// only; everything lives on the heap and goes with the generator.

#include "engine/base/math/Rect.h"
#include "engine/base/math/Vector2.h"
#include "engine/sprites/BitGrid.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
struct OutlineVertex
{
    float x = 0.0f, y = 0.0f;
    float nx = 0.0f, ny = 0.0f;   // vertex normal, out of a positive-area contour
    int32_t convexity = 0;        // +1 reflex, -1 convex (for positive area)
    float accumulatedCost = 0.0f; // simplification state
    float cost = 0.0f;            // -1: not removable now
    float extrusion = 0.0f;       // distance the neighbours move when this one goes
};

constexpr int32_t kOutlineSolid = '+';
constexpr int32_t kOutlineHole = '-';

struct TracedOutline
{
    std::vector<OutlineVertex> vertices;
    int32_t width = 0, height = 0; // size of the texel block
    int32_t sign = kOutlineSolid;
    float area = 0.0f; // absolute, in square corner units
    // Bounds right after construction, clamped to the block.
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    // Simplification always restarts from these.
    std::vector<OutlineVertex> initialVertices;
    std::vector<int32_t> recomputeQueue;

    void Init(const std::vector<OutlineVertex>& contour, int blockWidth, int blockHeight, int32_t outlineSign,
              float tracedArea, float offset);
};

class AlphaOutlineGenerator
{
public:
    // `detail` is the fraction of vertices to remove; below 0 it is chosen
    // from the outlines (and small holes are dropped). `method` 1 collapses
    // vertices by area; any other value subdivides.
    void Generate(const uint8_t* texels, int width, int height, float detail, uint8_t alphaTolerance, bool keepHoles,
                  int dilation, float offset, int method);

    const std::vector<TracedOutline>& GetOutlines() const { return m_Outlines; }
    // A copy of one outline with its nearly collinear points removed; false
    // for an index out of range.
    bool CopyOutline(int index, TracedOutline& out) const;
    // All outlines as one triangle mesh. Without outlines both lists stay as
    // they were; when the tessellator refuses the contours they are left
    // empty and the answer is false.
    bool TriangulateOutlines(std::vector<Vector2f>& vertices, std::vector<int32_t>& indices) const;
    // False without outlines.
    bool GetOutlinesBounds(Rectf& out) const;

    // Tracing steps, public for tests.
    bool TraceNextContour(std::vector<OutlineVertex>& contour, int32_t& sign, float& area);
    bool StepAlongBoundary(Vector2f previous, Vector2f current, Vector2f& next) const;
    void RemoveTracedRegion(const std::vector<OutlineVertex>& contour);
    float AutoDetail(float signedAreaSum) const;

private:
    std::vector<TracedOutline> m_Outlines;
    BitGrid m_Mask;
    BitGrid m_Working;
};

// Corner grid of (width + 1) x (height + 1): the corners of every pixel whose
// alpha is above the tolerance, after growing the pixels by `dilation`
// (city-block distance).
void BuildAlphaMask(BitGrid& grid, const uint8_t* texels, int width, int height, uint8_t alphaTolerance, int dilation);
// Neighbour code 0..7 following the code of a - b; -1 for equal points.
int DirectionCode(Vector2f a, Vector2f b);
void StraightenAndOffset(TracedOutline& outline, float offset);
void ComputeVertexNormal(std::vector<OutlineVertex>& vertices, int index);
void ComputeOutlineBounds(TracedOutline& outline);

// Simplification (OutlineSimplification.cpp).
void SimplifyOutline(TracedOutline& outline, float detail, int method);

// Output helpers (OutlineTriangulation.cpp).
bool PointNearSegment(Vector2f p, Vector2f a, Vector2f b);
void RemoveCollinearPoints(std::vector<OutlineVertex>& points);
// The contours (collinear points removed) as one triangle mesh by the
// non-zero winding rule, corners within 1e-5 merged and rounded to whole
// numbers. False, with both lists empty and an error logged, when the
// tessellator refuses the contours.
bool TriangulateContours(const std::vector<std::vector<OutlineVertex>>& contours, std::vector<Vector2f>& vertices,
                         std::vector<int32_t>& indices);

} // namespace Orvex
