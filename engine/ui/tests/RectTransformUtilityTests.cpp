/*
 * Checks the snapping of points and rects to a canvas's pixel grid and the hit test of a screen
 * point against a rect. The fixture makes an overlay canvas on a 1024 by 768 screen with one
 * centred element, so element coordinates map to pixels through the scale factor and the screen
 * centre alone.
 */
#include "engine/player/ScreenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/tests/UITestSupport.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
using ui_test::NewUIObject;
using ui_test::RectOf;

class PixelSnapTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GetScreenManager().SetScreenSize(1024, 768);
        m_Root = &NewUIObject("canvas");
        m_Canvas = &engine_test::AddNew<UI::Canvas>(*m_Root);
        m_Canvas->SetRenderMode(UI::kRenderModeOverlay);
        m_Element = &NewUIObject("element", &RectOf(*m_Root));
    }
    void TearDown() override { engine_test::DestroyHierarchy(*m_Root); }

    GameObject* m_Root = nullptr;
    UI::Canvas* m_Canvas = nullptr;
    GameObject* m_Element = nullptr;
};

// A point is scaled to pixels, rounded and scaled back. At scale 2 the point (10.3, 20.7) is
// (20.6, 41.4) in pixels, rounds to (21, 41) and returns as (10.5, 20.5), so half units are valid
// results there.
TEST_F(PixelSnapTest, PointsSnapToTheCanvasPixelGrid)
{
    const struct
    {
        float scale;
        Vector2f expected;
    } cases[] = {{1.0f, Vector2f(10, 21)}, {2.0f, Vector2f(10.5f, 20.5f)}};
    for (const auto& c : cases)
    {
        m_Canvas->SetScaleFactor(c.scale);
        // The element sits at the canvas's centre with an identity transform.
        ASSERT_FLOAT_EQ(RectOf(*m_Element).GetLocalPosition().x, 0);
        const Vector2f snapped =
            UI::PixelAdjustPoint(Vector2f(10.3f, 20.7f), RectOf(*m_Element).GetGameObject().QueryTransform(), m_Canvas);
        EXPECT_NEAR(snapped.x, c.expected.x, 1e-4f) << c.scale;
        EXPECT_NEAR(snapped.y, c.expected.y, 1e-4f) << c.scale;
    }
}

TEST_F(PixelSnapTest, WorldCanvasesAndMissingArgumentsLeaveTheInput)
{
    Transform* element = m_Element->QueryTransform();
    const Vector2f point(10.3f, 20.7f);
    EXPECT_FLOAT_EQ(UI::PixelAdjustPoint(point, nullptr, m_Canvas).x, 10.3f);
    EXPECT_FLOAT_EQ(UI::PixelAdjustPoint(point, element, nullptr).y, 20.7f);
    // Without a rect there is no input to hand back, so the result is an all-zero rect.
    const Rectf zero = UI::PixelAdjustRect(nullptr, m_Canvas);
    EXPECT_EQ(zero, Rectf{});
    m_Canvas->SetRenderMode(UI::kRenderModeWorld);
    // A fractional size is chosen because snapping would visibly alter it; in world mode it must
    // come back unchanged.
    RectOf(*m_Element).SetSizeDelta(Vector2f(10.3f, 20.7f));
    const Rectf r = UI::PixelAdjustRect(&RectOf(*m_Element), m_Canvas);
    EXPECT_EQ(r, RectOf(*m_Element).GetRect());
}

TEST_F(PixelSnapTest, HitTestWithoutCameraCountsEdgesAsInside)
{
    // A missing rect sets no bounds, so even a point far off the screen counts as inside.
    EXPECT_TRUE(UI::RectangleContainsScreenPoint(nullptr, Vector2f(-1e6f, 3), nullptr));
    UI::RectTransform& rect = RectOf(*m_Element);
    // Around the centre, 100 by 50 covers 462 to 562 across and 359 to 409 up, so the last point
    // below, at height 410, is just above the top edge.
    rect.SetSizeDelta(Vector2f(100, 50));
    // Under the overlay canvas the element's centre is the screen centre (512, 384).
    const struct
    {
        Vector2f point;
        bool inside;
    } cases[] = {{Vector2f(512, 384), true},
                 {Vector2f(462, 359), true},  // lower-left corner
                 {Vector2f(562, 400), true},  // right edge
                 {Vector2f(563, 400), false}, // one pixel outside
                 {Vector2f(512, 410), false}};
    for (const auto& c : cases)
        EXPECT_EQ(UI::RectangleContainsScreenPoint(&rect, c.point, nullptr), c.inside) << c.point.x << "," << c.point.y;
}

} // namespace

} // namespace Orvex
