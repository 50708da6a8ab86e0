/*
 * Checks shadow caster culling one way round: a box whose shadow can enter the shadowed view must
 * be kept, while a kept box that casts nothing there is no failure. A camera setup is turned into
 * cull data, the engine builds plane sets from it, and boxes are tested against those planes while
 * a brute-force march along the light gives an independent answer. Receiver reach, layer
 * distances, the cascade split and the stable-fit caster masks are covered by tables of small
 * worked cases. Random tests also count what was culled, so that culling nothing cannot pass.
 */
#include "engine/base/math/QuaternionMath.h"
#include "engine/base/math/geometry/BoxMath.h"
#include "engine/base/math/geometry/PlaneClipping.h"
#include "engine/render/shadows/ShadowMaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace Orvex
{
namespace
{
// A camera at `position` looking down `forward` (60 degrees, square), near 0.3, far 100, shadows to 20.
ShadowCullData MakeCullData(const Vector3f& position, const Vector3f& forward)
{
    // Builds the camera basis from `forward` alone. Camera space looks down its own -z, so the
    // third column is the reversed direction. `forward` must have unit length and must not be
    // vertical: parallel to (0, 1, 0) the cross product is zero and there is no right axis to
    // normalise. For (0, 0, 1) the back is (0, 0, -1), the right (-1, 0, 0) and the up (0, 1, 0).
    ShadowCullData data;
    Matrix4x4f cameraToWorld;
    cameraToWorld.SetIdentity();
    const Vector3f back = forward * -1.0f;
    const Vector3f right = Normalize(Cross(Vector3f(0, 1, 0), back));
    const Vector3f up = Cross(back, right);
    for (int r = 0; r < 3; ++r)
    {
        cameraToWorld.Get(r, 0) = right[r];
        cameraToWorld.Get(r, 1) = up[r];
        cameraToWorld.Get(r, 2) = back[r];
        cameraToWorld.Get(r, 3) = position[r];
    }
    Matrix4x4f view, projection;
    // The view is the inverse of the camera's placement, and `clipToWorld` below is the inverse of
    // the whole product. The near, far and direction fields repeat values already inside the
    // matrices, so a change to one needs the same change to the other.
    Matrix4x4f::InvertFull(cameraToWorld, view);
    projection.SetPerspective(60.0f, 1.0f, 0.3f, 100.0f);
    data.worldToClip = projection * view;
    Matrix4x4f::InvertFull(data.worldToClip, data.clipToWorld);
    data.cameraPosition = position;
    data.viewDirection = forward;
    data.projectionNear = 0.3f;
    data.projectionFar = 100.0f;
    data.shadowDistance = 20.0f;
    return data;
}

bool InsideShadowVolume(const Plane planes[kFrustumPlaneCount], const Vector3f& p)
{
    // A point on a plane counts as inside; only a positive distance puts it out.
    return NearestViolatedPlaneDistance(p, planes, kFrustumPlaneCount) <= 0.0f;
}

// Whether some point of the box, carried along the light, passes through the shadowed view.
bool ShadowReachesTheView(const AABB& box, const Vector3f& light, const Plane planes[kFrustumPlaneCount])
{
    // Each axis takes five steps, -1, -0.5, 0, 0.5 and 1 times the extent, which makes 125 points
    // including the corners and the centre. Every point is marched up to 120 units in steps of
    // 0.25. A true result is a real hit; a false one may have slipped between samples, so callers
    // can only draw conclusions from true.
    for (int x = 0; x <= 4; ++x)
        for (int y = 0; y <= 4; ++y)
            for (int z = 0; z <= 4; ++z)
            {
                const Vector3f p =
                    box.m_Center + Vector3f((x / 2.0f - 1) * box.m_Extent.x, (y / 2.0f - 1) * box.m_Extent.y,
                                            (z / 2.0f - 1) * box.m_Extent.z);
                for (float t = 0; t < 120.0f; t += 0.25f)
                    if (InsideShadowVolume(planes, p + light * t))
                        return true;
            }
    return false;
}

TEST(ShadowCasterCulling, CulledCastersNeverShadowTheViewAndMostFarOnesAreCulled)
{
    // The seed is fixed, so a failure repeats from run to run. The order in which the arguments of
    // one call draw their numbers is up to the compiler, so another toolchain may see other
    // scenes.
    std::mt19937 engine(7);
    const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine); };
    int culled = 0, reaching = 0;
    for (int scene = 0; scene < 12; ++scene)
    {
        const ShadowCullData data =
            MakeCullData(Vector3f(uniform(-5, 5), uniform(2, 8), uniform(-5, 5)),
                         Normalize(Vector3f(uniform(-1, 1), uniform(-0.8f, -0.1f), uniform(-1, 1))));
        // The y range stays below zero, so the light points downwards and the vector handed to
        // Normalize never has zero length. The view direction above relies on the same.
        const Vector3f light = Normalize(Vector3f(uniform(-1, 1), uniform(-1, -0.2f), uniform(-1, 1)));
        // Two plane sets are in play: `volume` bounds the shadowed view itself and feeds the
        // brute-force march, while `planes` is the caster set under test, made from the same data
        // and the light.
        Plane volume[kFrustumPlaneCount];
        BuildShadowPlanes(data, volume);
        Plane planes[kMaxShadowCasterCullPlanes];
        const int count = BuildShadowCasterCullPlanes(data, light, planes);
        // Assertions rather than expectations: the count drives the plane loops below, so a bad
        // one has to end the test here.
        ASSERT_GT(count, 0);
        ASSERT_LE(count, kMaxShadowCasterCullPlanes);
        for (int i = 0; i < 40; ++i)
        {
            const AABB box(Vector3f(uniform(-40, 40), uniform(-5, 30), uniform(-40, 40)),
                           Vector3f(uniform(0.2f, 2), uniform(0.2f, 2), uniform(0.2f, 2)));
            const bool kept = IntersectAABBPlanes(box, planes, count);
            const bool reaches = ShadowReachesTheView(box, light, volume);
            // Only this direction is checked. A box that is kept without reaching the view costs a
            // draw, but a reaching box that is culled would lose a visible shadow.
            if (reaches)
            {
                ++reaching;
                EXPECT_TRUE(kept) << "scene " << scene << " box " << i;
            }
            culled += kept ? 0 : 1;
        }
    }
    // Without these floors the test could pass emptily, either because no box reached the view or
    // because every box was kept. They ask for at least 11 and 101 out of 12 x 40 = 480 boxes.
    EXPECT_GT(reaching, 10);
    EXPECT_GT(culled, 100);
}

TEST(ShadowCasterCulling, ABoxBehindTheCameraDownstreamOfTheLightIsCulled)
{
    // Looking along +z from the origin; the light falls straight down.
    const ShadowCullData data = MakeCullData(Vector3f(0, 2, 0), Normalize(Vector3f(0, -0.2f, 1)));
    Plane planes[kMaxShadowCasterCullPlanes];
    const int count = BuildShadowCasterCullPlanes(data, Vector3f(0, -1, 0), planes);
    // Light falling straight down leaves z alone, so this shadow stays at z -11..-9. The camera's
    // lowest ray points about 41 degrees down (30 + 11.3), which keeps the whole view at positive
    // z.
    const AABB behind(Vector3f(0, 1, -10), Vector3f(1, 1, 1));
    const AABB above(Vector3f(0, 30, 10), Vector3f(1, 1, 1)); // high above the view: its shadow falls in it
    const AABB beyond(Vector3f(0, 1, 60), Vector3f(1, 1, 1)); // past the shadow distance
    EXPECT_FALSE(IntersectAABBPlanes(behind, planes, count));
    EXPECT_TRUE(IntersectAABBPlanes(above, planes, count));
    EXPECT_FALSE(IntersectAABBPlanes(beyond, planes, count));
}

// A ground 20 x 20 under a light falling 45 degrees down along +x.
TEST(ShadowCasterCulling, CastersWhoseShadowMissesTheReceiversAreOutsideTheirReach)
{
    const AABB ground(Vector3f(0, 0, 0), Vector3f(10, 0.5f, 10));
    // The light's own frame: `right` and `up` span the plane across the light and `forward` runs
    // along it. Across the light a point sits at (x + y) / sqrt(2) and z.
    const Vector3f forward = Normalize(Vector3f(1, -1, 0)), up = Normalize(Vector3f(1, 1, 0)), right(0, 0, 1);
    Plane planes[kReceiverReachPlaneCount];
    BuildReceiverReachPlanes(ground, right, up, forward, planes);
    struct Case
    {
        const char* name;
        Vector3f center;
        bool reaches;
    };
    // In x + y the ground spans -10.5..10.5, and a box adds 2 either way. (-15, 10) gives -7..-3
    // and reaches; (25, 1) gives 24..28 and misses. (20, -20) gives -2..2, in line with the
    // ground, but lies about 28 along the light where the ground ends at 7.4, so only the
    // downstream limit excludes it.
    const Case cases[] = {
        {"above the ground", Vector3f(0, 5, 0), true},
        {"up the light, beside the ground", Vector3f(-15, 10, 0), true},
        {"beside the ground across the light", Vector3f(0, 5, 15), false},
        {"down the light beside the ground", Vector3f(25, 1, 0), false},
        {"far under the ground", Vector3f(20, -20, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntersectAABBPlanes(AABB(c.center, Vector3f(1, 1, 1)), planes, kReceiverReachPlaneCount), c.reaches)
            << c.name;

    // No box left outside throws a shadow on the ground.
    const auto onTheGround = [&](const Vector3f& p)
    {
        const Vector3f d = p - ground.m_Center;
        return std::abs(d.x) <= ground.m_Extent.x && std::abs(d.y) <= ground.m_Extent.y &&
               std::abs(d.z) <= ground.m_Extent.z;
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-40.0f, 40.0f), size(0.2f, 4.0f);
    int culled = 0;
    for (int i = 0; i < 400; ++i)
    {
        const AABB box(Vector3f(place(random), place(random), place(random)),
                       Vector3f(size(random), size(random), size(random)));
        // A kept box proves nothing either way; the claim below concerns the culled ones.
        if (IntersectAABBPlanes(box, planes, kReceiverReachPlaneCount))
            continue;
        ++culled;
        // Reads `corner` as three base-3 digits, each giving -1, 0 or 1 times an extent: 14 is +x,
        // middle y, middle z. The 27 points thus include edge and face centres besides the true
        // corners.
        for (int corner = 0; corner < 27; ++corner)
        {
            const Vector3f p = box.m_Center + Vector3f((corner % 3 - 1) * box.m_Extent.x,
                                                       (corner / 3 % 3 - 1) * box.m_Extent.y,
                                                       (corner / 9 - 1) * box.m_Extent.z);
            // Each step drops about 0.18, so a ray through the full thickness of the ground, 1
            // unit, is sampled at least five times.
            for (float t = 0; t < 120.0f; t += 0.25f)
                ASSERT_FALSE(onTheGround(p + forward * t))
                    << box.m_Center.x << "," << box.m_Center.y << "," << box.m_Center.z;
        }
    }
    EXPECT_GT(culled, 0);
}

TEST(ShadowCasterCulling, LayerDistancesLimitCandidatesAlongTheViewOrAroundTheCamera)
{
    ShadowCullData data = MakeCullData(Vector3f(0, 0, 0), Vector3f(0, 0, 1));
    data.layerShadowDistances[3] = 10;
    struct Case
    {
        int layer;
        Vector3f center;
        bool spherical, candidate;
    };
    // The first box lies past both the shadow distance and the far plane, yet stays a candidate:
    // only the layer's own distance is consulted here. Along the view the box's extent counts,
    // since 10.5 - 1 is within 10. Around the camera the box at (8, 0, 8) is refused although its
    // nearest point, (7, 0, 7), is only 9.9 away.
    const Case cases[] = {
        {0, Vector3f(0, 0, 500), false, true}, // no distance on the layer
        {3, Vector3f(0, 0, 9), false, true},
        {3, Vector3f(0, 0, 11.5f), false, false}, // wholly beyond 10 along the view
        {3, Vector3f(0, 0, 10.5f), false, true},  // reaches back over the plane
        {3, Vector3f(8, 0, 8), false, true},      // 8 along the view
        {3, Vector3f(8, 0, 8), true, false},      // but 11.3 away
        {3, Vector3f(5, 0, 5), true, true},
    };
    for (const Case& c : cases)
    {
        data.sphericalLayerDistances = c.spherical;
        EXPECT_EQ(IsShadowCasterCandidate(data, c.layer, AABB(c.center, Vector3f(1, 1, 1))), c.candidate)
            << c.layer << " " << c.center.x << "," << c.center.z << " " << c.spherical;
    }
}

TEST(ShadowCascades, TheOneSliceRunsFromTheNearPlaneToTheShadowDistance)
{
    // The last pair has no length. Its fractions must still be 0 and 1, which dividing by the
    // length would not give.
    const float ends[][2] = {{0.3f, 50}, {1, 100}, {0.5f, 0.5f}};
    for (const auto& end : ends)
    {
        float distances[5], fractions[5];
        // -7 is a marker that no expected result equals, so an untouched element can be told from
        // a written one.
        std::fill(distances, distances + 5, -7.0f);
        std::fill(fractions, fractions + 5, -7.0f);
        CalculateCascadeSplits(end[0], end[1], distances, fractions);
        EXPECT_EQ(distances[0], end[0]);
        EXPECT_EQ(distances[1], end[1]);
        EXPECT_EQ(fractions[0], 0.0f);
        EXPECT_EQ(fractions[1], 1.0f);
        // Nothing is written past the slice's far end.
        for (int i = 2; i < 5; ++i)
        {
            EXPECT_EQ(distances[i], -7.0f);
            EXPECT_EQ(fractions[i], -7.0f);
        }
    }
}

TEST(ShadowCascades, StableFitDropsCastersBesideTheSliceSphere)
{
    const ShadowCascade cascade{true, Vector3f(0, 0, 0), 5};
    Matrix4x4f rotation; // the light looks down -y: its x-y plane is the world's x-z
    rotation.SetIdentity();
    // Read by rows, the matrix takes world (x, y, z) to (x, z, -y). A caster's height ends up on
    // the light's depth axis, which is why (0, 50, 0) still lies over the sphere's centre.
    rotation.Get(1, 1) = 0;
    rotation.Get(1, 2) = 1;
    rotation.Get(2, 1) = -1;
    rotation.Get(2, 2) = 0;
    struct Case
    {
        Vector3f center;
        uint32_t stableMask;
    };
    const Case cases[] = {
        {Vector3f(0, 50, 0), 1u},   // height along the light does not matter
        {Vector3f(6, -3, 0), 1u},   // beside the sphere, but its box reaches it
        {Vector3f(6.7f, 0, 0), 1u}, // 6.7 < 5 + 1.73
        {Vector3f(6.8f, 0, 0), 0u}, {Vector3f(10, 0, 40), 0u},
    };
    std::vector<AABB> casters;
    for (const Case& c : cases)
        casters.push_back(AABB(c.center, Vector3f(1, 1, 1)));
    const int count = static_cast<int>(casters.size());
    // The masks start at 1, so the zeros expected for the last two casters can only come from the
    // call clearing them.
    std::vector<uint32_t> masks(casters.size(), 1u);
    ComputeCasterCascadeMasks(casters.data(), masks.data(), count, cascade, rotation, true);
    for (size_t i = 0; i < casters.size(); ++i)
        EXPECT_EQ(masks[i], cases[i].stableMask) << cases[i].center.x << "," << cases[i].center.z;
    // Close fit keeps every caster, and so does an invalid slice.
    std::vector<uint32_t> close(casters.size(), 1u), invalid(casters.size(), 1u);
    ComputeCasterCascadeMasks(casters.data(), close.data(), count, cascade, rotation, false);
    ComputeCasterCascadeMasks(casters.data(), invalid.data(), count, ShadowCascade{}, rotation, true);
    EXPECT_EQ(close, std::vector<uint32_t>(casters.size(), 1u));
    EXPECT_EQ(invalid, std::vector<uint32_t>(casters.size(), 1u));
}

} // namespace
} // namespace Orvex
