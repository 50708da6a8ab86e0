/*
 * Checks triangle-strip conversion and box helpers against small hand-worked inputs. Each strip
 * goes through counting, writing and appending, and the count comes first because it says how
 * large the write buffer must be. The reverse direction is checked by expanding the produced strip
 * again. The box checks rely on an AABB being built from a centre and half extents, not from two
 * corners.
 */
#include "engine/base/math/geometry/AABB.h"
#include "engine/base/math/geometry/TriangleStrips.h"

#include <gtest/gtest.h>

namespace Orvex
{
TEST(TriangleStrips, StripsBecomeListsKeepingTheWindingAndDroppingJoins)
{
    struct Case
    {
        std::vector<std::uint32_t> strip;
        std::vector<std::uint32_t> list;
    };
    // Triangle i takes indices i to i+2, and odd i swaps its first two to keep the winding. In the
    // second strip, windows (1,2,2) and (2,2,3) repeat an index and are dropped, while (2,3,4) at
    // i = 3 becomes 3, 2, 4.
    const Case cases[] = {
        {{0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
        {{0, 1, 2, 2, 3, 4}, {0, 1, 2, 3, 2, 4}},
        {{0, 1}, {}},
        {{}, {}},
        {{5, 5, 5}, {}},
    };
    for (const Case& c : cases)
    {
        const int count = static_cast<int>(c.strip.size());
        EXPECT_EQ(CountStripTriangles(c.strip.data(), count) * 3, static_cast<int>(c.list.size()));
        std::vector<std::uint32_t> written(c.list.size());
        WriteStripAsTriangles(c.strip.data(), count, written.data());
        EXPECT_EQ(written, c.list);

        const std::vector<std::uint16_t> strip16(c.strip.begin(), c.strip.end());
        std::vector<std::uint16_t> written16(c.list.size());
        WriteStripAsTriangles(strip16.data(), count, written16.data());
        EXPECT_EQ(std::vector<std::uint32_t>(written16.begin(), written16.end()), c.list);

        // The leading 9 must survive, since appending keeps what the vector already holds.
        std::vector<std::uint32_t> appended = {9};
        AppendStripAsTriangles(strip16.data(), count, appended);
        ASSERT_EQ(appended.size(), c.list.size() + 1);
        EXPECT_EQ(std::vector<std::uint32_t>(appended.begin() + 1, appended.end()), c.list);
    }
}

TEST(TriangleStrips, AListBecomesOneStripOrNothing)
{
    // Two triangles sharing an edge: one strip whose triangles are the list's.
    const std::uint32_t quad[] = {0, 1, 2, 2, 1, 3};
    // The old 42 must be replaced; left in front of the strip it would add a triangle, and back
    // would exceed 6 indices.
    std::vector<std::uint32_t> strip = {42};
    ASSERT_TRUE(TriangleListToSingleStrip(quad, 6, strip));
    EXPECT_EQ(strip.capacity(), strip.size());
    std::vector<std::uint32_t> back;
    AppendStripAsTriangles(strip.data(), static_cast<int>(strip.size()), back);
    EXPECT_EQ(back.size(), 6u);

    // Three triangles on one edge cannot be stripped.
    const std::uint32_t fan[] = {0, 1, 2, 1, 0, 3, 0, 1, 4};
    EXPECT_FALSE(TriangleListToSingleStrip(fan, 9, strip));
    // strip still held the quad's result, so a failed call has to clear it.
    EXPECT_TRUE(strip.empty());
    EXPECT_FALSE(TriangleListToSingleStrip(quad, 0, strip));
}

TEST(AABB, SquaredDistanceAndCorners)
{
    const AABB unit(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // The box spans -1 to 1 on each axis, so x = 3 is 2 away, squared 4. The next point is outside
    // on two axes: 1 + 1 = 2.
    EXPECT_EQ(SqrDistancePointAABB(Vector3f(3, 0, 0), unit), 4.0f);
    EXPECT_EQ(SqrDistancePointAABB(Vector3f(2, 2, 0), unit), 2.0f);
    EXPECT_EQ(SqrDistancePointAABB(Vector3f(-2, 0, 0), unit), 1.0f);
    EXPECT_EQ(SqrDistancePointAABB(Vector3f(0.5f, -1, 1), unit), 0.0f) << "on the surface";
    EXPECT_FALSE(SqrDistancePointAABB(Vector3f(3, 0, 0), unit) < 2.0f * 2.0f) << "a touching sphere does not overlap";

    Vector3f corners[8];
    GetAABBCorners(AABB(Vector3f(1, 2, 3), Vector3f(1, 2, 3)), corners);
    // Bit 0 of the corner index picks the larger x, bit 1 the larger y and bit 2 the larger z.
    EXPECT_EQ(corners[0], Vector3f(0, 0, 0));
    EXPECT_EQ(corners[1], Vector3f(2, 0, 0));
    EXPECT_EQ(corners[2], Vector3f(0, 4, 0));
    EXPECT_EQ(corners[3], Vector3f(2, 4, 0));
    EXPECT_EQ(corners[4], Vector3f(0, 0, 6));
    EXPECT_EQ(corners[7], Vector3f(2, 4, 6));
    GetAABBCorners(AABB(Vector3f(5, 5, 5), Vector3f()), corners);
    for (const Vector3f& corner : corners)
        EXPECT_EQ(corner, Vector3f(5, 5, 5));
}

} // namespace Orvex
