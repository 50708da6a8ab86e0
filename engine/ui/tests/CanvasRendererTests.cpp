/*
 * Exercises how a canvas gathers the renderers below it into its render list and how later changes
 * to a renderer reach that list. The tests build a hierarchy under the fixture's root, mostly call
 * Prepare to collect it, and then read back depths, element indices or dirty flags. A change made
 * after a Prepare shows first as a dirty flag or a recollect request, and reaches the elements
 * with the next Prepare. TearDown destroys only the root's hierarchy, so a test that makes a
 * second root must destroy it itself.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/tests/UITestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvex
{
namespace
{
using UI::Canvas;
using UI::CanvasRenderer;
using ui_test::NewUIObject;
using ui_test::RectOf;

class CanvasRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Root = &NewUIObject("canvas");
        m_Canvas = &engine_test::AddNew<Canvas>(*m_Root);
        m_Canvas->UpdateEnabledState(true);
    }
    void TearDown() override { engine_test::DestroyHierarchy(*m_Root); }

    // The new object belongs to the hierarchy of its parent, which is what lets TearDown destroy
    // it along with the root.
    CanvasRenderer& AddRenderer(const char* name, Transform* parent)
    {
        GameObject& object = NewUIObject(name, parent);
        return engine_test::AddNew<CanvasRenderer>(object);
    }

    GameObject* m_Root = nullptr;
    Canvas* m_Canvas = nullptr;
};

TEST_F(CanvasRendererTest, ColourChangesMarkOnlyRealChanges)
{
    CanvasRenderer& r = AddRenderer("image", &RectOf(*m_Root));
    // The first Prepare clears what creating the renderer left pending, so the flags read below
    // come from SetColor alone.
    m_Canvas->Prepare();
    EXPECT_EQ(r.GetDirtyFlags(), 0);
    // A new renderer already holds opaque white, so setting it again is no change and must not
    // cause work.
    r.SetColor(ColorRGBAf{1, 1, 1, 1});
    EXPECT_EQ(r.GetDirtyFlags(), 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    r.SetColor(ColorRGBAf{nan, 1, 1, 1});
    EXPECT_EQ(r.GetDirtyFlags(), UI::kDirtyColor);
    // The flag alone is not enough: the renderer must also be pending for its canvas in the
    // manager's registry.
    EXPECT_TRUE(UI::GetCanvasManagerPtr()->registry.IsPending(m_Canvas, &r));
    m_Canvas->Prepare();
    EXPECT_EQ(r.GetDirtyFlags(), 0);
    // NaN compares unequal even to itself, so setting the same NaN colour again counts as a real
    // change and marks the renderer once more.
    r.SetColor(ColorRGBAf{nan, 1, 1, 1});
    EXPECT_EQ(r.GetDirtyFlags(), UI::kDirtyColor);
}

TEST_F(CanvasRendererTest, UncollectedRendererHasNoDepthAndCollectedOnesCountInHierarchyOrder)
{
    GameObject& loose = NewUIObject("loose");
    CanvasRenderer& outside = engine_test::AddNew<CanvasRenderer>(loose);
    // A depth of -1 means that no canvas has collected the renderer.
    EXPECT_EQ(outside.GetAbsoluteDepth(), -1);
    CanvasRenderer& a = AddRenderer("a", &RectOf(*m_Root));
    CanvasRenderer& b = AddRenderer("b", &RectOf(a.GetGameObject()));
    m_Canvas->Prepare();
    EXPECT_EQ(a.GetAbsoluteDepth(), 0);
    // Depth is one running count over the hierarchy with a parent before its children: a takes 0
    // and its child b takes 1.
    EXPECT_EQ(b.GetAbsoluteDepth(), 1);
    // This object has no parent, so TearDown would not reach it.
    engine_test::DestroyHierarchy(loose);
}

// A transform of the canvas left without its game object by damaged data is
// skipped by every recollection, with one error naming it.
TEST_F(CanvasRendererTest, ATransformWithoutItsGameObjectIsLeftOutWithOneError)
{
    CanvasRenderer& before = AddRenderer("before", &RectOf(*m_Root));
    GameObject& orphaned = NewUIObject("orphaned", &RectOf(*m_Root));
    CanvasRenderer& after = AddRenderer("after", &RectOf(*m_Root));
    UI::RectTransform& lost = RectOf(orphaned);
    // The reference is taken before the link is cut, because it is needed at the end to restore
    // the link.
    lost.SetGameObjectInternal(nullptr);
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    for (int frame = 0; frame < 3; ++frame)
    {
        // Nothing in the hierarchy changes between the frames, so each recollection is requested
        // by hand; three of them must still log a single entry.
        m_Canvas->GetRenderList().recollect = true;
        m_Canvas->Prepare();
    }
    EXPECT_EQ(log.EntriesContaining("Canvas: RectTransform has no game object; it is left out of the canvas's "
                                    "renderers"),
              1u);
    EXPECT_EQ(before.GetAbsoluteDepth(), 0);
    // The skipped transform uses up no depth, so the renderer after it follows directly with 1.
    EXPECT_EQ(after.GetAbsoluteDepth(), 1);
    // The link is restored so that TearDown destroys a whole hierarchy again.
    lost.SetGameObjectInternal(&orphaned);
}

// The search for a renderer's canvas passes a transform without its game
// object on its way up instead of reading through it.
TEST_F(CanvasRendererTest, TheCanvasIsFoundPastATransformWithoutItsGameObject)
{
    GameObject& orphaned = NewUIObject("orphaned", &RectOf(*m_Root));
    CanvasRenderer& below = AddRenderer("below", &RectOf(orphaned));
    UI::RectTransform& lost = RectOf(orphaned);
    lost.SetGameObjectInternal(nullptr);
    // The way up from the renderer leads through the orphaned transform to the root, and the
    // canvas there must still be the one returned.
    EXPECT_EQ(below.RegisterWithCanvas(m_Canvas, 0), m_Canvas);
    lost.SetGameObjectInternal(&orphaned);
}

// A mask takes two elements, a push before its subtree and a pop after it. With three children the
// list is push 0, children 1 to 3, pop 4, and the sibling at 5.
TEST_F(CanvasRendererTest, MaskPopElementFollowsItsSubtree)
{
    CanvasRenderer& mask = AddRenderer("mask", &RectOf(*m_Root));
    mask.SetIsMask(true);
    CanvasRenderer* inside[3];
    for (int i = 0; i < 3; ++i)
        inside[i] = &AddRenderer("inside", &RectOf(mask.GetGameObject()));
    CanvasRenderer& sibling = AddRenderer("sibling", &RectOf(*m_Root));
    m_Canvas->Prepare();
    const std::vector<UI::CanvasRenderElement>& elements = m_Canvas->GetRenderList().elements;
    // An assertion rather than an expectation, since the indexing below relies on the size.
    ASSERT_EQ(elements.size(), 6u);
    EXPECT_EQ(mask.GetMainHandle().elementIndex, 0);
    EXPECT_EQ(inside[2]->GetMainHandle().elementIndex, 3);
    EXPECT_EQ(mask.GetPopHandle().elementIndex, 4);
    EXPECT_EQ(sibling.GetMainHandle().elementIndex, 5);
    EXPECT_EQ(elements[0].mode, UI::kMaskPush);
    EXPECT_EQ(elements[4].mode, UI::kMaskPop);
    // The pop element carries the order index of the mask itself, 0, and not its own place 4 in
    // the list.
    EXPECT_EQ(elements[4].orderIndex, 0);
}

TEST_F(CanvasRendererTest, ClearOnAnInactiveObjectStillEmptiesItsElement)
{
    CanvasRenderer& r = AddRenderer("image", &RectOf(*m_Root));
    std::vector<UI::UIVertex> quad(4);
    r.SetVertices(quad.data(), 4);
    m_Canvas->Prepare();
    EXPECT_EQ(m_Canvas->GetRenderList().elements[0].vertexCount, 4);
    r.GetGameObject().Deactivate(kDeactivateNormal);
    // The object is already inactive when it is cleared. The change must still reach the element,
    // which would otherwise keep its 4 vertices.
    r.Clear();
    m_Canvas->Prepare();
    EXPECT_EQ(m_Canvas->GetRenderList().elements[0].vertexCount, 0);
}

TEST_F(CanvasRendererTest, ReparentingUnderAnotherCanvasRecollectsBoth)
{
    GameObject& otherRoot = NewUIObject("other");
    Canvas& other = engine_test::AddNew<Canvas>(otherRoot);
    other.UpdateEnabledState(true);
    CanvasRenderer& r = AddRenderer("image", &RectOf(*m_Root));
    m_Canvas->Prepare();
    // Both canvases are prepared before the move, so the recollect requests checked below stem
    // from the reparenting.
    other.Prepare();
    RectOf(r.GetGameObject()).SetParent(&RectOf(otherRoot));
    EXPECT_TRUE(m_Canvas->GetRenderList().recollect);
    EXPECT_TRUE(other.GetRenderList().recollect);
    // The renderer must name its new canvas at once, without a Prepare in between.
    EXPECT_EQ(r.GetCanvas(), &other);
    // The renderer now lives under this root and is destroyed with it.
    engine_test::DestroyHierarchy(otherRoot);
}

} // namespace

} // namespace Orvex
