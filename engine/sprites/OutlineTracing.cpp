// Mask building, boundary tracing with region removal, and the straightening
// of traced contours.

#include "engine/sprites/AlphaOutlineGenerator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Orvex
{
namespace
{
// Neighbouring entries are adjacent cells of the ring round a point, starting on the left and
// turning through y - 1. StepAlongBoundary scans in this order and DirectionCode's table is built
// for it, so the two tables have to change together.
constexpr int kOffsets[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};

int Sign(float v)
{
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

// Two sweeps give each pixel its distance to the nearest set one in horizontal and vertical steps:
// the first carries it from smaller x and y, the second from larger. Dilation 1 therefore adds a
// pixel's four side neighbours, while a diagonal one is at distance 2 and stays clear.
void DilateMask(std::vector<bool>& pixels, int width, int height, int dilation)
{
    const size_t count = static_cast<size_t>(width) * height;
    std::vector<unsigned> distance(count);
    // Exceeds the greatest possible distance, (width - 1) + (height - 1), yet leaves room for the
    // + 1 below, which would wrap to 0 from the largest unsigned value.
    const unsigned far = static_cast<unsigned>(width + height);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const size_t i = static_cast<size_t>(x) + static_cast<size_t>(y) * width;
            if (pixels[i])
            {
                distance[i] = 0;
                continue;
            }
            unsigned d = far;
            if (y > 0)
                d = std::min(d, distance[i - width] + 1);
            if (x > 0)
                d = std::min(d, distance[i - 1] + 1);
            distance[i] = d;
        }
    }
    for (int y = height - 1; y >= 0; --y)
    {
        for (int x = width - 1; x >= 0; --x)
        {
            const size_t i = static_cast<size_t>(x) + static_cast<size_t>(y) * width;
            if (y + 1 < height)
                distance[i] = std::min(distance[i], distance[i + width] + 1);
            if (x + 1 < width)
                distance[i] = std::min(distance[i], distance[i + 1] + 1);
        }
    }
    for (size_t i = 0; i < count; ++i)
    {
        if (distance[i] <= static_cast<unsigned>(dilation))
            pixels[i] = true;
    }
}

// Breaks a pixel-step contour into straight pieces: s .. e stays one segment
// unless some vertex between lies too far off the chord.
void SplitSpan(const std::vector<OutlineVertex>& v, int s, int e, std::vector<int>& kept)
{
    const int n = static_cast<int>(v.size());
    if (e != (s + 1) % n && e != s)
    {
        const OutlineVertex& S = v[s];
        const OutlineVertex& E = v[e];
        float best = -1.0f;
        int g = s;
        for (int i = s;; i = (i + 1) % n)
        {
            // This cross product is the distance from the chord times the chord's length, which
            // saves a square root and a division.
            const float h = std::fabs((E.x - S.x) * (v[i].y - S.y) - (E.y - S.y) * (v[i].x - S.x));
            if (h > best)
            {
                best = h;
                g = i;
            }
            if (i == e)
                break;
        }
        // The limit amounts to half a pixel along the chord's shorter axis. For a chord from (0,0)
        // to (4,1), the point (2,1) gives 2 against a limit of 2 and no split; for one to (4,0) it
        // gives 4 and splits. Since s and e themselves give 0, g lies strictly between them and
        // the recursion ends.
        if (best > 0.5f * std::max(std::fabs(E.y - S.y), std::fabs(E.x - S.x)))
        {
            SplitSpan(v, s, g, kept);
            SplitSpan(v, g, e, kept);
            return;
        }
    }
    // Just the end is stored, because the start was already stored as the end of the span before
    // it.
    kept.push_back(e);
}

} // namespace

// Returns the ring position one past the place where a lies as seen from b, or -1 when the points
// coincide. With a directly left of b, sx = -1 and sy = 0 select kTable[1] = 1, while left itself
// is entry 0 of kOffsets.
int DirectionCode(Vector2f a, Vector2f b)
{
    static const int kTable[9] = {0, 1, 2, 7, -1, 3, 6, 5, 4};
    const int sx = Sign(a.x - b.x);
    const int sy = Sign(a.y - b.y);
    return kTable[(sx > 0 ? 7 : sx < 0 ? 1 : 4) - sy];
}

void BuildAlphaMask(BitGrid& grid, const uint8_t* texels, int width, int height, uint8_t alphaTolerance, int dilation)
{
    // The grid holds pixel corners, not pixels, hence one more column and row than the image.
    grid.Resize(width + 1, height + 1);
    if (texels == nullptr || width <= 0 || height <= 0)
        return;
    std::vector<bool> pixels(static_cast<size_t>(width) * height);
    // The fourth byte of each four-byte texel is compared, and strictly: a tolerance of 0 still
    // needs a value of at least 1, and 255 selects nothing.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = texels[4 * i + 3] > alphaTolerance;
    if (dilation != 0)
        DilateMask(pixels, width, height, dilation);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            if (!pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * width])
                continue;
            // A pixel sets its four corners, so a lone pixel at (2,3) becomes a traceable square
            // from (2,3) to (3,4). Pixels side by side share corners and merge into one region.
            grid.Set(x, y);
            grid.Set(x + 1, y);
            grid.Set(x, y + 1);
            grid.Set(x + 1, y + 1);
        }
    }
}

bool AlphaOutlineGenerator::StepAlongBoundary(Vector2f previous, Vector2f current, Vector2f& next) const
{
    const int s = DirectionCode(previous, current);
    if (s < 0)
        return false;
    // The scan starts just past the point the walk came from and reaches that point last, at k =
    // 7. At the tip of a one-corner-wide line the walk therefore turns back instead of stopping;
    // it fails when no neighbour is set.
    for (int k = 0; k < 8; ++k)
    {
        const int code = (s + k) % 8;
        const int x = static_cast<int>(current.x) + kOffsets[code][0];
        const int y = static_cast<int>(current.y) + kOffsets[code][1];
        if (m_Working.Test(x, y))
        {
            next = Vector2f(static_cast<float>(x), static_cast<float>(y));
            return true;
        }
    }
    return false;
}

// Flips, for each row the contour passes, the corners between the column of q[0] and the contour.
// Flips from the left and right sides cancel outside the region, so inside it set corners become
// clear and the clear corners of a hole become set, ready to be found as a contour of their own.
void AlphaOutlineGenerator::RemoveTracedRegion(const std::vector<OutlineVertex>& q)
{
    const size_t n = q.size();
    if (n < 1)
        return;
    const int x0 = static_cast<int>(q[0].x);
    float previousRow = q[n - 1].y;
    size_t i = 0;
    for (;;)
    {
        float cx = q[i].x;
        float cy = q[i].y;
        ++i;
        bool crossing = false;
        size_t k = i;
        for (; k < n; ++k)
        {
            if (q[k].y != cy)
            {
                crossing = true;
                break;
            }
            // Along a run in one row this keeps the rightmost point when the run was entered from
            // a smaller y and the leftmost when entered from a larger one, which is the outer edge
            // for the direction StepAlongBoundary walks.
            if ((q[k].x > cx && previousRow < cy) || (q[k].x < cx && previousRow > cy))
            {
                cx = q[k].x;
                cy = q[k].y;
            }
        }
        i = k;
        const int row = static_cast<int>(cy);
        const int from = std::min(x0, static_cast<int>(cx));
        const int to = std::max(x0, static_cast<int>(cx));
        for (int x = from; x < to; ++x)
            m_Working.Toggle(x, row);
        // A path that comes back to the row it came from crosses the span twice.
        if (crossing && previousRow != cy && q[i].y == previousRow)
        {
            for (int x = from; x < to; ++x)
                m_Working.Toggle(x, row);
        }
        if (i >= n)
        {
            // The half-open spans can leave contour corners set, and clearing them keeps the next
            // search from finding this start again. This also removes a single isolated corner,
            // for which no span is flipped.
            for (const OutlineVertex& p : q)
                m_Working.Clear(static_cast<int>(p.x), static_cast<int>(p.y));
            return;
        }
        previousRow = cy;
    }
}

bool AlphaOutlineGenerator::TraceNextContour(std::vector<OutlineVertex>& contour, int32_t& sign, float& area)
{
    const int width = m_Working.Width();
    // A walk visits each corner at most a few times; the cap only guards
    // against a walk that never returns to its start.
    const size_t maxSteps = 8 * static_cast<size_t>(width) * static_cast<size_t>(m_Working.Height()) + 8;
    for (;;)
    {
        contour.clear();
        const int64_t first = m_Working.FirstSet();
        if (first < 0)
            return false;
        const Vector2f start(static_cast<float>(first % width), static_cast<float>(first / width));
        // m_Mask keeps the picture as it was built, while m_Working changes with each removal. A
        // start that is set in m_Working but clear in m_Mask was turned on by a flip, so it
        // belongs to a hole.
        sign = m_Mask.Test(static_cast<int>(start.x), static_cast<int>(start.y)) ? kOutlineSolid : kOutlineHole;
        float sum = 0.0f;
        // No step has been taken yet, so the walk pretends to have arrived from the left.
        Vector2f previous(start.x - 1.0f, start.y);
        Vector2f current = start;
        while (contour.size() < maxSteps)
        {
            OutlineVertex vertex;
            vertex.x = current.x;
            vertex.y = current.y;
            contour.push_back(vertex);
            Vector2f next;
            if (!StepAlongBoundary(previous, current, next))
                break;
            sum += (current.x * next.y - current.y * next.x) * 0.5f;
            // The closing step is added to the area before this test, but the start is not stored
            // a second time.
            if (next == start)
                break;
            previous = current;
            current = next;
        }
        RemoveTracedRegion(contour);
        // Specks are dropped after their removal from m_Working, so the search moves on. One
        // opaque pixel encloses area 1 and goes; a 2 by 2 block encloses 4 and stays.
        if (std::fabs(sum) < 4.0f)
            continue;
        // Solids end with a positive sum and holes with a negative one. ComputeVertexNormal relies
        // on this to point away from solid pixels in both cases, and the non-zero winding rule in
        // TriangulateContours relies on it to cut holes out.
        if ((sign == kOutlineSolid && sum < 0.0f) || (sign == kOutlineHole && sum > 0.0f))
            std::reverse(contour.begin(), contour.end());
        area = std::fabs(sum);
        return true;
    }
}

// Adds the unit normals of the two edges meeting at the vertex and normalises the sum. For (0,1),
// (0,0), (1,0) these are (-1,0) and (0,-1), giving about (-0.71,-0.71), outward for a solid's
// corner.
void ComputeVertexNormal(std::vector<OutlineVertex>& vertices, int index)
{
    const int n = static_cast<int>(vertices.size());
    if (n == 0)
        return;
    // Wraps an index on either side of the range, so -1 means the last vertex.
    const int i = ((index % n) + n) % n;
    const OutlineVertex& a = vertices[(i + n - 1) % n];
    const OutlineVertex& c = vertices[(i + 1) % n];
    OutlineVertex& b = vertices[i];
    float nx = 0.0f, ny = 0.0f;
    const float ab = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
    if (ab > 1e-5f)
    {
        nx += (b.y - a.y) / ab;
        ny += (a.x - b.x) / ab;
    }
    const float bc = std::sqrt((b.x - c.x) * (b.x - c.x) + (b.y - c.y) * (b.y - c.y));
    if (bc > 1e-5f)
    {
        nx += (c.y - b.y) / bc;
        ny += (b.x - c.x) / bc;
    }
    const float length = std::sqrt(nx * nx + ny * ny);
    // The sum vanishes when the edges fold back on each other; the zero normal then leaves the
    // vertex in place when the offset is applied.
    b.nx = length > 1e-5f ? nx / length : 0.0f;
    b.ny = length > 1e-5f ? ny / length : 0.0f;
}

// Cuts the contour into runs of similar direction, lets SplitSpan reduce each run, then moves the
// surviving vertices along their normals. A positive offset grows solids and shrinks holes.
// Contours of fewer than three vertices are left as they are.
void StraightenAndOffset(TracedOutline& outline, float offset)
{
    std::vector<OutlineVertex>& v = outline.vertices;
    const int n = static_cast<int>(v.size());
    if (n < 3)
        return;
    std::vector<int> breaks{0};
    bool used[8] = {};
    int usedCount = 0;
    int current = -1;
    for (int i = 0; i < n; ++i)
    {
        const int d = DirectionCode(Vector2f(v[i].x, v[i].y), Vector2f(v[(i + 1) % n].x, v[(i + 1) % n].y));
        if (d < 0)
            continue;
        if (!used[d])
        {
            used[d] = true;
            ++usedCount;
        }
        if (current < 0)
        {
            current = d;
            continue;
        }
        // A run may use its first direction and one neighbouring direction. Starting with 4, a 6
        // ends it at once, while 5 followed by 3 ends it because that makes three different
        // directions.
        const bool turns = d != (current + 7) % 8 && d != current && d != (current + 1) % 8;
        if (turns || usedCount >= 3)
        {
            std::fill(std::begin(used), std::end(used), false);
            usedCount = 0;
            breaks.push_back(i);
            current = -1;
        }
    }
    std::vector<int> kept;
    for (size_t k = 0; k + 1 < breaks.size(); ++k)
        SplitSpan(v, breaks[k], breaks[k + 1], kept);
    SplitSpan(v, breaks.back(), breaks.front(), kept);

    std::vector<OutlineVertex> straight;
    straight.reserve(kept.size());
    for (int index : kept)
        straight.push_back(v[index]);
    v = std::move(straight);
    // All normals are computed before any vertex moves; otherwise a shifted neighbour would bend
    // the next normal.
    for (int i = 0; i < static_cast<int>(v.size()); ++i)
        ComputeVertexNormal(v, i);
    for (OutlineVertex& vertex : v)
    {
        vertex.x += offset * vertex.nx;
        vertex.y += offset * vertex.ny;
    }
}

void ComputeOutlineBounds(TracedOutline& outline)
{
    float minX = FLT_MAX, minY = FLT_MAX, maxX = FLT_MIN, maxY = FLT_MIN;
    for (const OutlineVertex& v : outline.vertices)
    {
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    const float w = static_cast<float>(outline.width), h = static_cast<float>(outline.height);
    // The offset can push vertices past the block's edges. The bounds are held inside the block,
    // but the vertices are not.
    outline.minX = std::clamp(minX, 0.0f, w);
    outline.minY = std::clamp(minY, 0.0f, h);
    outline.maxX = std::clamp(maxX, 0.0f, w);
    outline.maxY = std::clamp(maxY, 0.0f, h);
}

void TracedOutline::Init(const std::vector<OutlineVertex>& contour, int blockWidth, int blockHeight,
                         int32_t outlineSign, float tracedArea, float offset)
{
    vertices = contour;
    width = blockWidth;
    height = blockHeight;
    sign = outlineSign;
    area = tracedArea;
    StraightenAndOffset(*this, offset);
    ComputeOutlineBounds(*this);
    // Taken after straightening and offsetting, so this copy is the state Generate hands to
    // SimplifyOutline, not the raw pixel contour.
    initialVertices = vertices;
}

// Needs m_Outlines filled and not yet simplified, since the vertex counts enter the weight.
float AlphaOutlineGenerator::AutoDetail(float signedAreaSum) const
{
    float weight = 0.0f;
    for (const TracedOutline& outline : m_Outlines)
        weight += outline.sign == kOutlineHole ? 2.0f : static_cast<float>(outline.vertices.size()) - 2.0f;
    if (weight <= 0.0f)
        return 0.0f; // nothing to share out: keep every vertex
    // More area per unit of weight gives a lower result. One 64 by 64 solid with four vertices has
    // area 4096 and weight 2, so q is about 0.83 and the result about 0.17.
    const float q = signedAreaSum * (5.0f / 12288.0f) / weight;
    return 1.0f - q < 0.0f ? 0.0f : std::min(1.0f, 1.0f - q);
}

void AlphaOutlineGenerator::Generate(const uint8_t* texels, int width, int height, float detail, uint8_t alphaTolerance,
                                     bool keepHoles, int dilation, float offset, int method)
{
    m_Outlines.clear();
    BuildAlphaMask(m_Mask, texels, width, height, alphaTolerance, dilation);
    // Built a second time because tracing consumes m_Working, while m_Mask must stay intact to
    // tell solids from holes.
    BuildAlphaMask(m_Working, texels, width, height, alphaTolerance, dilation);
    const bool automatic = detail < 0.0f;
    const float smallHole = 0.25f * static_cast<float>(width) * static_cast<float>(height);
    float sum = 0.0f;
    std::vector<OutlineVertex> contour;
    int32_t sign = kOutlineSolid;
    float area = 0.0f;
    while (TraceNextContour(contour, sign, area))
    {
        // In automatic mode a hole must cover a quarter of the block to count, 1024 for a 64 by 64
        // block. Skipped holes do not reduce the area sum either.
        if (sign == kOutlineHole && (!keepHoles || (automatic && area < smallHole)))
            continue;
        m_Outlines.emplace_back().Init(contour, width, height, sign, area, offset);
        sum += sign == kOutlineSolid ? area : -area;
    }
    if (automatic)
        detail = AutoDetail(sum);
    for (TracedOutline& outline : m_Outlines)
        SimplifyOutline(outline, detail, method);
    for (TracedOutline& outline : m_Outlines)
    {
        for (OutlineVertex& v : outline.vertices)
        {
            // Rounds to whole pixels with halves going up: 2.5 becomes 3 and -1.5 becomes -1. It
            // comes last so that simplification works on the unrounded positions; the bounds
            // stored by Init are not updated here.
            v.x = std::floor(v.x + 0.5f);
            v.y = std::floor(v.y + 0.5f);
        }
    }
}

} // namespace Orvex
