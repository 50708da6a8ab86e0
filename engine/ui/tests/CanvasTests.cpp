/*
 * Checks the settings of a canvas, its place among the manager's listed canvases, and the way
 * canvas groups pass alpha and change messages down a hierarchy. The canvas fixture fixes the
 * screen size first, because an overlay canvas derives its rect from it, and then wakes and
 * enables one root canvas. The group fixture needs no canvas: it nests three objects and puts
 * groups on the outer two, so the innermost one shows what is inherited. The canvas manager and
 * the message recorder are shared between objects, so tests destroy their extra roots and clear
 * old messages before they compare.
 */
#include "engine/player/ScreenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/tests/UITestSupport.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvex
{
namespace
{
using UI::Canvas;
using UI::CanvasGroup;
using ui_test::NewUIObject;
using ui_test::RectOf;

class CanvasTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The expected sizes and positions of the overlay tests are worked out from 1024 by 768.
        GetScreenManager().SetScreenSize(1024, 768);
        m_Root = &NewUIObject("canvas");
        m_Canvas = &engine_test::AddNew<Canvas>(*m_Root);
        m_Canvas->AwakeAfterLoad(kAwakeCreatedOrCloned);
        m_Canvas->UpdateEnabledState(true);
    }
    void TearDown() override { engine_test::DestroyHierarchy(*m_Root); }

    GameObject* m_Root = nullptr;
    Canvas* m_Canvas = nullptr;
};

TEST_F(CanvasTest, NewCanvasDefaults)
{
    EXPECT_EQ(m_Canvas->GetRenderMode(), UI::kRenderModeWorld);
    EXPECT_FLOAT_EQ(m_Canvas->GetPlaneDistance(), 100);
    EXPECT_FLOAT_EQ(m_Canvas->GetScaleFactor(), 1);
    EXPECT_FLOAT_EQ(m_Canvas->GetReferencePixelsPerUnit(), 100);
    EXPECT_TRUE(m_Canvas->IsRootCanvas());
    EXPECT_EQ(m_Canvas->GetSortingLayerName(), "Default");
    ASSERT_NE(UI::GetCanvasManagerPtr(), nullptr);
    // Exactly one entry also shows that no canvas from an earlier test is still listed.
    EXPECT_EQ(UI::GetCanvasManagerPtr()->canvases.size(), 1u);
}

TEST_F(CanvasTest, ScaleFactorIsClampedAndIgnoresNaN)
{
    // The overlay layout divides the screen size by this factor, so zero is raised to the lower
    // limit of 1e-4.
    m_Canvas->SetScaleFactor(0);
    EXPECT_FLOAT_EQ(m_Canvas->GetScaleFactor(), 1e-4f);
    // NaN is neither stored nor turned into a default; the value set before it stays.
    m_Canvas->SetScaleFactor(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(m_Canvas->GetScaleFactor(), 1e-4f);
    m_Canvas->SetReferencePixelsPerUnit(-5);
    EXPECT_FLOAT_EQ(m_Canvas->GetReferencePixelsPerUnit(), 1e-4f);
}

// The order is read back as a signed 16-bit number. 70000 - 65536 gives 4464, and 32768, one past
// the largest value, wraps to -32768.
TEST_F(CanvasTest, SortingOrderKeepsTheLowSixteenBits)
{
    const struct
    {
        int set;
        int read;
    } cases[] = {{70000, 4464}, {-1, -1}, {32767, 32767}, {32768, -32768}};
    for (const auto& c : cases)
    {
        m_Canvas->SetSortingOrder(c.set);
        EXPECT_EQ(m_Canvas->GetSortingOrder(), c.read) << c.set;
    }
}

TEST_F(CanvasTest, OverlayRootCoversTheScreenInScaledUnits)
{
    m_Canvas->SetRenderMode(UI::kRenderModeOverlay);
    m_Canvas->SetScaleFactor(2);
    UI::RectTransform& rect = RectOf(*m_Root);
    // The size is the screen divided by the scale factor, 1024 / 2 and 768 / 2, and the local
    // scale of 2 brings it back to full screen.
    EXPECT_FLOAT_EQ(rect.GetSizeDelta().x, 512);
    EXPECT_FLOAT_EQ(rect.GetSizeDelta().y, 384);
    // The position is the screen centre in unscaled pixels, 1024 / 2 and 768 / 2. It matches the
    // size above only because the factor is 2.
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().x, 512);
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().y, 384);
    EXPECT_FLOAT_EQ(rect.GetLocalScale().x, 2);
    EXPECT_FLOAT_EQ(rect.GetLocalScale().y, 2);
    EXPECT_FLOAT_EQ(rect.GetLocalScale().z, 2);
    EXPECT_FLOAT_EQ(rect.GetRotation().w, 1);
    EXPECT_FLOAT_EQ(rect.GetLocalPosition().x, 512);
    EXPECT_FLOAT_EQ(rect.GetLocalPosition().y, 384);
    const Rectf pixels = m_Canvas->GetPixelRect();
    // The pixel rect stays in screen pixels and is not divided by the scale factor.
    EXPECT_FLOAT_EQ(pixels.width, 1024);
    EXPECT_FLOAT_EQ(pixels.height, 768);
}

TEST_F(CanvasTest, CameraModeWithoutCameraActsAsOverlay)
{
    m_Canvas->SetRenderMode(UI::kRenderModeCamera);
    // The getter reports the mode in effect, so with no camera set it answers overlay although
    // camera mode was asked for.
    EXPECT_EQ(m_Canvas->GetRenderMode(), UI::kRenderModeOverlay);
    // At the default scale factor of 1 the width is the full 1024, and the centre height is 768 /
    // 2 = 384.
    EXPECT_FLOAT_EQ(RectOf(*m_Root).GetSizeDelta().x, 1024);
    EXPECT_FLOAT_EQ(RectOf(*m_Root).GetAnchoredPosition().y, 384);
}

TEST_F(CanvasTest, NestedCanvasesJoinTheirParentAndDeferPixelPerfect)
{
    GameObject& childObject = NewUIObject("nested", &RectOf(*m_Root));
    Canvas& nested = engine_test::AddNew<Canvas>(childObject);
    nested.UpdateEnabledState(true);
    EXPECT_EQ(nested.GetParentCanvas(), m_Canvas);
    EXPECT_EQ(&nested.GetRootCanvas(), m_Canvas);
    EXPECT_EQ(m_Canvas->GetChildCanvases().size(), 1u);
    // A nested canvas is reached through its parent, so the manager lists only the root.
    EXPECT_EQ(UI::GetCanvasManagerPtr()->canvases.size(), 1u);

    m_Canvas->SetPixelPerfect(true);
    EXPECT_FALSE(nested.GetPixelPerfect());
    nested.SetOverridePixelPerfect(true);
    EXPECT_TRUE(nested.GetPixelPerfect());

    // Sorting on its own lists the nested canvas beside the roots.
    nested.SetOverrideSorting(true);
    EXPECT_TRUE(m_Canvas->GetChildCanvases().empty());
    EXPECT_EQ(UI::GetCanvasManagerPtr()->canvases.size(), 2u);
    // Dropping the override undoes both moves: the canvas leaves the manager's list and returns to
    // its parent's children.
    nested.SetOverrideSorting(false);
    EXPECT_EQ(m_Canvas->GetChildCanvases().size(), 1u);
    EXPECT_EQ(UI::GetCanvasManagerPtr()->canvases.size(), 1u);
    // A root ignores it.
    m_Canvas->SetOverrideSorting(true);
    EXPECT_FALSE(m_Canvas->GetOverrideSorting());
}

TEST_F(CanvasTest, OverlayCanvasesAreListedBySortingOrder)
{
    m_Canvas->SetRenderMode(UI::kRenderModeOverlay);
    m_Canvas->SetSortingOrder(5);
    GameObject& second = NewUIObject("second");
    Canvas& other = engine_test::AddNew<Canvas>(second);
    other.SetRenderMode(UI::kRenderModeOverlay);
    other.SetSortingOrder(-3);
    other.UpdateEnabledState(true);
    // This refers to the manager's own list and is no copy, so the checks below see each
    // reordering and removal as it happens.
    const std::vector<Canvas*>& list = UI::GetCanvasManagerPtr()->canvases;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], &other);
    EXPECT_EQ(list[1], m_Canvas);
    // Raising the order from -3 to 10 moves the canvas behind the one with 5 at once, with no
    // further call.
    other.SetSortingOrder(10);
    EXPECT_EQ(list[0], m_Canvas);
    engine_test::DestroyHierarchy(second);
    EXPECT_EQ(list.size(), 1u);
}

// Nests far, near and leaf. The leaf has no group of its own, so the alpha found from it comes
// from the two groups above. Destroying far takes the other two along, as long as they are still
// below it.
class CanvasGroupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Far = &NewUIObject("far");
        m_Near = &NewUIObject("near", &RectOf(*m_Far));
        m_Leaf = &NewUIObject("leaf", &RectOf(*m_Near));
        m_FarGroup = &engine_test::AddNew<CanvasGroup>(*m_Far);
        m_NearGroup = &engine_test::AddNew<CanvasGroup>(*m_Near);
    }
    void TearDown() override { engine_test::DestroyHierarchy(*m_Far); }

    GameObject* m_Far = nullptr;
    GameObject* m_Near = nullptr;
    GameObject* m_Leaf = nullptr;
    CanvasGroup* m_FarGroup = nullptr;
    CanvasGroup* m_NearGroup = nullptr;
};

// The alpha is the product of the groups met on the way up from the leaf and the base value. In
// the last case the disabled far group has alpha 0, which would turn the result to 0 if it were
// counted; instead it is 0.4 x 0.5 = 0.2.
TEST_F(CanvasGroupTest, InheritedAlphaTable)
{
    const struct
    {
        bool nearIgnoresParents;
        bool farEnabled;
        float farAlpha;
        float expected;
    } cases[] = {
        {false, true, 0.5f, 0.1f},  // 0.5 x 0.4 x base 0.5
        {true, true, 0.5f, 0.4f},   // the nearer group stops the walk; base not applied
        {false, false, 0.0f, 0.2f}, // a disabled group contributes nothing
    };
    for (const auto& c : cases)
    {
        // Each case sets both groups completely, so nothing carries over from the case before.
        m_FarGroup->SetSettingsForLoad(c.farAlpha, true, true, false);
        m_FarGroup->SetEnabled(c.farEnabled);
        m_NearGroup->SetSettingsForLoad(0.4f, true, true, c.nearIgnoresParents);
        EXPECT_NEAR(UI::CalculateInheritedAlpha(m_Leaf->QueryTransform(), nullptr, 0.5f), c.expected, 1e-6f);
    }
    // The stop transform's own groups are left out.
    m_FarGroup->SetEnabled(true);
    m_NearGroup->SetSettingsForLoad(0.4f, true, true, false);
    // Far is the stop transform, so its alpha of 0.5 or 0 plays no part and only 0.4 x base 1
    // remains.
    EXPECT_NEAR(UI::CalculateInheritedAlpha(m_Leaf->QueryTransform(), m_Far->QueryTransform(), 1.0f), 0.4f, 1e-6f);
}

TEST_F(CanvasGroupTest, LoadedAlphaIsClamped)
{
    for (const auto& [loaded, kept] : {std::pair{-0.2f, 0.0f}, {1.5f, 1.0f}, {0.3f, 0.3f}})
    {
        m_NearGroup->SetSettingsForLoad(loaded, true, true, false);
        // The limits of 0 and 1 are checked after the consistency step that follows the loaded
        // values.
        m_NearGroup->CheckConsistency();
        EXPECT_FLOAT_EQ(m_NearGroup->GetAlpha(), kept);
    }
}

TEST_F(CanvasGroupTest, ReparentingAnnouncesTheChangeToTheMovedSubtree)
{
    GameObject& other = NewUIObject("other");
    ui_test::AddRecorder(*m_Near);
    ui_test::AddRecorder(*m_Leaf);
    // Messages caused by the setup are dropped, so that the comparison sees only those of the
    // move.
    ui_test::Recorded().clear();
    RectOf(*m_Near).SetParent(&RectOf(other));
    // The moved object hears of the change before its child, and the comparison checks this order
    // too.
    const std::vector<std::string> expected = {"near OnCanvasGroupChanged", "leaf OnCanvasGroupChanged"};
    EXPECT_EQ(ui_test::Recorded(), expected);

    ui_test::Recorded().clear();
    m_Near->Deactivate(kDeactivateNormal);
    // Near is inactive now, so even a direct notification must reach neither it nor the leaf.
    m_NearGroup->NotifyCanvasGroupChanged();
    EXPECT_TRUE(ui_test::Recorded().empty());
    // Near goes back under far before the other root is destroyed; otherwise it and the leaf would
    // be destroyed here, and TearDown covers only what is below far.
    RectOf(*m_Near).SetParent(&RectOf(*m_Far));
    engine_test::DestroyHierarchy(other);
}

} // namespace

} // namespace Orvex
