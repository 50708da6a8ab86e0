/*
 * Checks the tessellator by the geometry of its output, not by exact vertices or their order.
 * Helpers unpack the flat element array into point lists, then measure area, turning direction and
 * cover of sample points. A total area worked out by hand exposes gaps and overlaps, while the
 * checks on single pieces hold them to convexity, orientation and the vertex limit.
 */
#include "platform/tess/Tessellator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Orvex;

namespace
{
struct Piece
{
    std::vector<float> xy;
};

// maxVertices must be the limit given to Tessellate, as it is also the stride of the element
// array: with 8, polygon 2 starts at element 16.
std::vector<Piece> Pieces(const Tessellator& tess, int maxVertices)
{
    std::vector<Piece> pieces;
    for (int p = 0; p < tess.GetPolygonCount(); ++p)
    {
        Piece piece;
        for (int k = 0; k < maxVertices; ++k)
        {
            const int index = tess.GetElements()[p * maxVertices + k];
            if (index == Tessellator::kUndefinedIndex)
                break;
            piece.xy.push_back(tess.GetVertices()[2 * index]);
            piece.xy.push_back(tess.GetVertices()[2 * index + 1]);
        }
        pieces.push_back(piece);
    }
    return pieces;
}

// Shoelace sum, positive for counter-clockwise pieces. In the unit square the edges leaving (1, 0)
// and (1, 1) add 0.5 each and the others 0, giving 1.
double SignedArea(const Piece& piece)
{
    double area = 0.0;
    const std::size_t n = piece.xy.size() / 2;
    for (std::size_t i = 0; i < n; ++i)
    {
        const std::size_t j = (i + 1) % n;
        area += 0.5 * (piece.xy[2 * i] * piece.xy[2 * j + 1] - piece.xy[2 * j] * piece.xy[2 * i + 1]);
    }
    return area;
}

bool IsConvexCounterClockwise(const Piece& piece)
{
    const std::size_t n = piece.xy.size() / 2;
    for (std::size_t i = 0; i < n; ++i)
    {
        const std::size_t j = (i + 1) % n, k = (i + 2) % n;
        const double ax = piece.xy[2 * j] - piece.xy[2 * i], ay = piece.xy[2 * j + 1] - piece.xy[2 * i + 1];
        const double bx = piece.xy[2 * k] - piece.xy[2 * j], by = piece.xy[2 * k + 1] - piece.xy[2 * j + 1];
        // The cross product of successive edges is negative at a right turn; the tolerance lets
        // collinear points pass.
        if (ax * by - ay * bx < -1e-9)
            return false;
    }
    return true;
}

// Whether the point lies inside one of the pieces (strictly, away from edges).
int CoveringPieces(const std::vector<Piece>& pieces, double x, double y)
{
    // Counting on after a hit tells an overlap (2 or more) from proper cover (1).
    int count = 0;
    for (const Piece& piece : pieces)
    {
        const std::size_t n = piece.xy.size() / 2;
        bool inside = true;
        for (std::size_t i = 0; i < n && inside; ++i)
        {
            const std::size_t j = (i + 1) % n;
            const double ex = piece.xy[2 * j] - piece.xy[2 * i], ey = piece.xy[2 * j + 1] - piece.xy[2 * i + 1];
            // Inside means left of each edge, which needs counter-clockwise pieces; a point on an
            // edge gives 0 and is not counted.
            inside = ex * (y - piece.xy[2 * i + 1]) - ey * (x - piece.xy[2 * i]) > 1e-9;
        }
        count += inside ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(Tessellator, SquareWithHoleCoversOnlyTheRingWithConvexPieces)
{
    const float outer[] = {-2, -2, 2, -2, 2, 2, -2, 2};
    const float inner[] = {-1, -1, -1, 1, 1, 1, 1, -1}; // either orientation: odd winding
    Tessellator tess;
    tess.AddContour(outer, 4);
    tess.AddContour(inner, 4);
    ASSERT_TRUE(tess.Tessellate(TessWinding::kOdd, 8));
    const std::vector<Piece> pieces = Pieces(tess, 8);
    ASSERT_FALSE(pieces.empty());
    double area = 0.0;
    for (const Piece& piece : pieces)
    {
        EXPECT_GE(piece.xy.size() / 2, 3u);
        EXPECT_LE(piece.xy.size() / 2, 8u);
        EXPECT_TRUE(IsConvexCounterClockwise(piece));
        area += SignedArea(piece);
    }
    EXPECT_NEAR(area, 12.0, 1e-4);
    EXPECT_EQ(CoveringPieces(pieces, 0.0, 0.0), 0);
    EXPECT_EQ(CoveringPieces(pieces, 1.5, 0.1), 1);
    EXPECT_EQ(CoveringPieces(pieces, -1.7, -1.3), 1);
}

TEST(Tessellator, ConvexQuadBecomesOnePiece)
{
    const float quad[] = {0, 0, 1, 0, 1, 1, 0, 1};
    Tessellator tess;
    tess.AddContour(quad, 4);
    ASSERT_TRUE(tess.Tessellate(TessWinding::kOdd, 8));
    ASSERT_EQ(tess.GetPolygonCount(), 1);
    EXPECT_NEAR(SignedArea(Pieces(tess, 8)[0]), 1.0, 1e-6);
}

TEST(Tessellator, PiecesRespectTheVertexLimit)
{
    // A circle of 40 points needs several pieces of at most 8 vertices (or 3).
    std::vector<float> circle;
    for (int i = 0; i < 40; ++i)
    {
        const double a = 2.0 * M_PI * i / 40.0;
        circle.push_back(static_cast<float>(std::cos(a)));
        circle.push_back(static_cast<float>(std::sin(a)));
    }
    // 40 corners make 38 triangles. Limit 3 leaves no room to merge; at 8 a piece holds at most 6
    // triangles.
    for (int limit : {3, 8})
    {
        Tessellator tess;
        tess.AddContour(circle.data(), 40);
        ASSERT_TRUE(tess.Tessellate(TessWinding::kOdd, limit));
        double area = 0.0;
        for (const Piece& piece : Pieces(tess, limit))
        {
            EXPECT_LE(piece.xy.size() / 2, static_cast<std::size_t>(limit));
            EXPECT_TRUE(IsConvexCounterClockwise(piece));
            area += SignedArea(piece);
        }
        // 40 triangles from the centre, each 0.5 * sin(9 degrees), add up to about 3.129.
        EXPECT_NEAR(area, 20.0 * std::sin(2.0 * M_PI / 40.0), 1e-4);
    }
}

TEST(Tessellator, SelfIntersectingContourUsesOddWinding)
{
    // A bow tie: two triangles meeting at (1, 1), the crossing point is made by GLU.
    const float bowTie[] = {0, 0, 2, 2, 2, 0, 0, 2};
    Tessellator tess;
    tess.AddContour(bowTie, 4);
    ASSERT_TRUE(tess.Tessellate(TessWinding::kOdd, 8));
    double area = 0.0;
    for (const Piece& piece : Pieces(tess, 8))
        area += SignedArea(piece);
    // Each triangle has area 1. The contour's own signed area is 0, as its halves turn opposite
    // ways, so 2 also needs both output counter-clockwise.
    EXPECT_NEAR(area, 2.0, 1e-5);
}

TEST(Tessellator, NoContoursGiveNoPolygons)
{
    Tessellator tess;
    // A null contour is skipped despite its count, and having nothing to cut is a success, not a
    // refusal.
    tess.AddContour(nullptr, 3);
    ASSERT_TRUE(tess.Tessellate(TessWinding::kOdd, 8));
    EXPECT_EQ(tess.GetPolygonCount(), 0);
}

TEST(Tessellator, OutlinesWithANaNOrAnInfinityAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float bad : {nan, inf, -inf})
    {
        const float square[] = {0, 0, 2, 0, bad, 2, 0, 2};
        const float hole[] = {0.5f, 0.5f, 1, 0.5f, 1, 1};
        Tessellator tess;
        // The valid contour goes first: the empty result shows that one bad coordinate refuses the
        // whole input, not just its own contour.
        tess.AddContour(hole, 3);
        tess.AddContour(square, 4);
        EXPECT_FALSE(tess.Tessellate(TessWinding::kOdd, 8)) << bad;
        EXPECT_EQ(tess.GetPolygonCount(), 0) << bad;
    }
}
