/*
 * Checks halos and lens flares from geometry to visibility. The strip, layout and quad tests call
 * the builders directly with hand-made records and compare vertices, colours and texture
 * rectangles. The handle and slot tests follow how entries are added, removed and reused, and how
 * a light's enabled state drives its halo. The fade tests go through the global flare manager with
 * a camera, one flare and a switchable raycast, stepping frames until the brightness reaches a
 * target.
 */
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/Object.h"
#include "engine/player/InstalledInterfaces.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/render/lighting/Flare.h"
#include "engine/render/lighting/FlareManager.h"
#include "engine/render/lighting/HaloManager.h"
#include "engine/render/lighting/LensFlare.h"
#include "engine/render/lighting/Light.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex
{
namespace
{
Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

// The halo sits on the view axis in opaque white, so a lower colour value in the strip can only
// come from fading.
HaloRecord HaloAt(float z, float size = 1.0f, uint32_t layers = 1)
{
    HaloRecord halo;
    halo.position = Vector3f(0, 0, z);
    halo.color = ColorRGBA32{255, 255, 255, 255};
    halo.size = size;
    halo.layerMask = layers;
    return halo;
}

TEST(HaloStrip, FadesNearTheCameraAndSkipsWhatItCannotShow)
{
    std::vector<HaloVertex> out(4 * kHaloVerticesPerHalo);
    // Camera space looks down -z: a halo 1.5 sizes away is half faded.
    std::vector<HaloRecord> halos = {HaloAt(-1.5f), HaloAt(-0.5f), HaloAt(-5.0f, 1.0f, 2), HaloAt(-4.0f)};
    // The second halo is nearer than its own size and the third is on layer bit 2 while the mask
    // is 1, so neither is written. The survivors are packed together: the record at -4 lands in
    // the second block of vertices, not the fourth.
    ASSERT_EQ(BuildHaloStrip(halos, Identity(), 1, out.data()), 2);
    // Integer arithmetic gives 32895 / 256 = 128. Alpha fades along with the colour.
    EXPECT_EQ(out[0].color.r, 255 * 129 / 256);
    EXPECT_EQ(out[0].color.a, 255 * 129 / 256);
    EXPECT_EQ(out[kHaloVerticesPerHalo].color.r, 255) << "two sizes or more away is not faded";

    // The strip fans around the centre, raised a third of the size, and
    // starts and ends on it so consecutive halos join with degenerate triangles.
    const HaloVertex* strip = &out[kHaloVerticesPerHalo];
    // With size 1 the centre is at -4 + 0.333 = -3.667, nearer to the camera than the halo's own
    // position.
    EXPECT_FLOAT_EQ(strip[0].position.z, -4.0f + 0.333f);
    EXPECT_FLOAT_EQ(strip[1].position.z, strip[0].position.z);
    EXPECT_FLOAT_EQ(strip[20].position.z, strip[0].position.z);
    EXPECT_FLOAT_EQ(strip[2].position.x, -1.0f);
    EXPECT_FLOAT_EQ(strip[2].u, 0.0f);
    EXPECT_FLOAT_EQ(strip[2].v, 0.5f);
    // Vertex 12 is the corner at (1, 1), one full size from the centre on both axes; vertex 18 is
    // back at the x of vertex 2, where the outline began.
    EXPECT_FLOAT_EQ(strip[12].position.x, 1.0f);
    EXPECT_FLOAT_EQ(strip[12].position.y, 1.0f);
    EXPECT_FLOAT_EQ(strip[18].position.x, strip[2].position.x);
}

// The limit counts the records read, not the halos drawn. The only visible halo comes right after
// kMaxHalosPerDraw hidden ones, so it is not reached and the result is 0.
TEST(HaloStrip, OnlyTheFirstRecordsAreConsidered)
{
    std::vector<HaloRecord> halos(kMaxHalosPerDraw, HaloAt(1.0f)); // behind the camera
    halos.push_back(HaloAt(-5.0f));
    std::vector<HaloVertex> out(halos.size() * kHaloVerticesPerHalo);
    EXPECT_EQ(BuildHaloStrip(halos, Identity(), ~0u, out.data()), 0);
}

TEST(HaloManagerHandles, RemovalKeepsTheOthersAndHandlesKeepGrowing)
{
    auto* manager = static_cast<HaloManager*>(CreateGameManagerFromCode(kHaloManagerClassID));
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Add(), 1);
    EXPECT_EQ(manager->Add(), 2);
    EXPECT_EQ(manager->Add(), 3);
    manager->Remove(2);
    ASSERT_EQ(manager->GetHalos().size(), 2u);
    EXPECT_EQ(manager->GetHalos()[0].handle, 1);
    EXPECT_EQ(manager->GetHalos()[1].handle, 3);
    // Handle 2 is free again but is not given out, so an owner still holding an old handle cannot
    // reach a newer halo.
    EXPECT_EQ(manager->Add(), 4);
    // This is a reference to the render manager's own collection, so the check after the
    // destruction sees the hook disappear.
    const auto& hooks = GetRenderManager().GetCustomRenderers();
    EXPECT_EQ(hooks.count(kHaloRenderQueue), 1u);
    DestroySingleObject(manager);
    EXPECT_EQ(hooks.count(kHaloRenderQueue), 0u);
}

TEST(HaloManagerHandles, ALightKeepsAHaloOnlyWhileEnabled)
{
    auto* manager = static_cast<HaloManager*>(CreateGameManagerFromCode(kHaloManagerClassID));
    // The light finds the halo manager through the context, so it must be set before the light is
    // used and cleared only after the light is gone.
    SetManagerPtrInContext(kHaloManager, manager);
    GameObject& object = engine_test::NewGameObject("lamp");
    Light& light = engine_test::AddNew<Light>(object);
    light.SetRange(4.0f);
    light.SetEnabled(false);
    light.SetDrawHalo(true);
    // 0 means no halo, which cannot clash with a real one because handles start at 1.
    EXPECT_EQ(light.GetHaloHandle(), 0);
    light.SetEnabled(true);
    EXPECT_NE(light.GetHaloHandle(), 0);
    ASSERT_EQ(manager->GetHalos().size(), 1u);
    // Strength 0.5 (no render settings) times the range.
    EXPECT_FLOAT_EQ(manager->GetHalos()[0].size, 2.0f);
    light.SetEnabled(false);
    EXPECT_EQ(light.GetHaloHandle(), 0);
    EXPECT_TRUE(manager->GetHalos().empty());
    engine_test::DestroyHierarchy(object);
    SetManagerPtrInContext(kHaloManager, nullptr);
    DestroySingleObject(manager);
}

TEST(FlareLayouts, ImagesSitWhereTheLayoutPutsThem)
{
    struct Case
    {
        int layout;
        uint32_t image;
        FlareImageRect rect;
    };
    // Layout 0 has one wide image over the first half and four smaller ones below it; layout 2 is
    // the whole texture; layout 3 is a two by two grid numbered row by row, so image 2 starts at
    // (0, 0.5).
    const Case cases[] = {
        {0, 0, {0, 0, 1, 0.5f}},           {0, 4, {0.5f, 0.75f, 1, 1}},
        {1, 1, {0, 0.5f, 0.5f, 0.75f}},    {1, 10, {0.75f, 0.875f, 1, 1}},
        {2, 0, {0, 0, 1, 1}},              {3, 1, {0.5f, 0, 1, 0.5f}},
        {3, 2, {0, 0.5f, 0.5f, 1}},        {3, 3, {0.5f, 0.5f, 1, 1}},
    };
    for (const Case& c : cases)
    {
        const FlareImageRect r = GetFlareImageRect(c.layout, c.image);
        EXPECT_FLOAT_EQ(r.u0, c.rect.u0) << c.layout << "/" << c.image;
        EXPECT_FLOAT_EQ(r.v0, c.rect.v0) << c.layout << "/" << c.image;
        EXPECT_FLOAT_EQ(r.u1, c.rect.u1) << c.layout << "/" << c.image;
        EXPECT_FLOAT_EQ(r.v1, c.rect.v1) << c.layout << "/" << c.image;
    }
}

// An element's centre is the light's position times (1 - m_Position). With the light at (2, 1),
// positions 0, 1 and 2 give (2, 1), (0, 0) and (-2, -1).
TEST(FlareQuads, ElementsSitAlongTheLineThroughTheCentre)
{
    Flare* flare = ProduceObject<Flare>();
    flare->Reset();
    FlareElement atLight;
    atLight.m_Position = 0.0f;
    atLight.m_UseLightColor = false;
    atLight.m_Color = ColorRGBAf{1, 1, 1, 1};
    FlareElement centre = atLight;
    centre.m_Position = 1.0f;
    FlareElement mirrored = atLight;
    mirrored.m_Position = 2.0f;
    flare->SetElements({atLight, centre, mirrored});

    FlareVertex out[12];
    ASSERT_EQ(BuildFlareQuads(*flare, Vector3f(2, 1, 10), 0.5f, ColorRGBAf{1, 1, 1, 1}, 0.0f, out), 12);
    // Each element has four vertices, and vertices 0 and 2 are opposite corners, so their average
    // is the centre.
    const auto centreOf = [&](int element) {
        return Vector3f((out[element * 4].position.x + out[element * 4 + 2].position.x) * 0.5f,
                        (out[element * 4].position.y + out[element * 4 + 2].position.y) * 0.5f, out[element * 4].position.z);
    };
    EXPECT_FLOAT_EQ(centreOf(0).x, 2.0f);
    EXPECT_FLOAT_EQ(centreOf(1).x, 0.0f);
    EXPECT_FLOAT_EQ(centreOf(1).y, 0.0f);
    EXPECT_FLOAT_EQ(centreOf(2).x, -2.0f);
    EXPECT_FLOAT_EQ(centreOf(2).y, -1.0f);
    // Half brightness on every channel without the light's colour; zoom scales the size.
    EXPECT_EQ(out[0].color.r, 128);
    EXPECT_EQ(out[0].color.a, 128);
    EXPECT_NEAR(out[2].position.x - out[0].position.x, 2.0f * 0.5f * 10.0f * 0.01f * 0.5f, 1e-6f);
    // Fog takes its share of the brightness.
    BuildFlareQuads(*flare, Vector3f(2, 1, 10), 1.0f, ColorRGBAf{1, 1, 1, 1}, 0.75f, out);
    // 1 - 0.75 leaves a quarter of the brightness: 255 x 0.25 = 63.75, rounded to 64.
    EXPECT_EQ(out[0].color.r, 64);
    DestroySingleObject(flare);
}

// Stands in for physics: the single ray reports whatever the test put in blocked and leaves the
// hit untouched.
class BlockingRaycast : public IRaycast
{
public:
    bool blocked = false;
    int RaycastSegments(const RaycastSegment*, int, RaycastSegmentHit*, std::uint32_t, bool) override { return 0; }
    bool Raycast(const Vector3f&, const Vector3f&, float, std::uint32_t, RaycastSingleHit&) override { return blocked; }
};

class FlareFadeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GetRenderManager().SetWindowRect(Rectf{0, 0, 100, 100});
        m_Object = &engine_test::NewGameObject("camera");
        m_Camera = &engine_test::AddNew<Camera>(*m_Object);
        GetFlareManager().AddCamera(m_Camera->GetInstanceID());
        m_Slot = GetFlareManager().AddFlare();
        SetRaycastInterface(&m_Raycast);
    }
    void TearDown() override
    {
        // The interface points at a member of this fixture, so it is cleared before the fixture
        // goes away.
        SetRaycastInterface(nullptr);
        GetFlareManager().RemoveFlare(m_Slot);
        GetFlareManager().RemoveCamera(m_Camera->GetInstanceID());
        engine_test::DestroyHierarchy(*m_Object);
    }
    // The flare is hidden when its layers overlap the ignore mask: layers 1 against 6 share no
    // bit, layers 2 against 6 do.
    void Place(const Vector3f& position, uint32_t layers, uint32_t ignore)
    {
        GetFlareManager().UpdateFlare(m_Slot, nullptr, position, false, 1.0f, ColorRGBAf{1, 1, 1, 1}, 3.0f, layers,
                                      ignore);
    }
    // Returns the first frame, counted from 1, on which the brightness is reached, or -1 after 100
    // frames. The fade carries on from wherever the last call left it.
    int FramesUntil(float brightness, bool playing)
    {
        for (int frame = 1; frame <= 100; ++frame)
        {
            GetFlareManager().UpdateVisibility(*m_Camera, playing, 1.0f / 30.0f);
            if (std::abs(GetFlareManager().GetBrightness(*m_Camera, m_Slot) - brightness) < 1e-5f)
                return frame;
        }
        return -1;
    }

    GameObject* m_Object = nullptr;
    Camera* m_Camera = nullptr;
    int m_Slot = -1;
    BlockingRaycast m_Raycast;
};

TEST_F(FlareFadeTest, FadesInAndOutAtTheFadeSpeed)
{
    Place(Vector3f(0, 0, 10), 1, 6);
    EXPECT_EQ(FramesUntil(1.0f, true), 10) << "3 per second at 30 frames a second";
    m_Raycast.blocked = true;
    // Fading in moves 3 / 30 = 0.1 a frame; fading out moves half of that, 0.05, hence 20 frames.
    EXPECT_EQ(FramesUntil(0.0f, true), 20) << "fading out takes twice as long";
    m_Raycast.blocked = false;
    EXPECT_EQ(FramesUntil(1.0f, false), 1) << "outside play the step is per frame";
    m_Raycast.blocked = true;
    EXPECT_EQ(FramesUntil(0.0f, false), 1);
}

TEST_F(FlareFadeTest, HiddenLayersAndOffScreenFlaresStayDark)
{
    Place(Vector3f(0, 0, 10), 2, 6); // its own layer is ignored
    EXPECT_EQ(FramesUntil(1.0f, false), -1);
    Place(Vector3f(0, 0, -10), 1, 6); // behind the camera
    EXPECT_EQ(FramesUntil(1.0f, false), -1);
    EXPECT_FLOAT_EQ(GetFlareManager().GetBrightness(*m_Camera, m_Slot), 0.0f);
}

TEST(FlareSlots, FreedSlotsAreReusedFirstAndStartDark)
{
    // A local manager, so the slot numbers start at 0 whatever the global one holds.
    FlareManager manager;
    manager.AddCamera(7);
    EXPECT_EQ(manager.AddFlare(), 0);
    EXPECT_EQ(manager.AddFlare(), 1);
    manager.RemoveFlare(0);
    EXPECT_FALSE(manager.GetFlares()[0].used);
    EXPECT_EQ(manager.AddFlare(), 0);
    EXPECT_TRUE(manager.GetFlares()[0].used);
    EXPECT_EQ(manager.AddFlare(), 2);
}

} // namespace
} // namespace Orvex
