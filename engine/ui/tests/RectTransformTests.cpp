/*
 * Checks how a rect transform turns anchors, pivot, size delta and anchored position into a local
 * rect and position, and which changes send a size message. Rects are measured from the pivot, so
 * a centred 100 square starts at -50. The tests change one input, read the derived values back,
 * and use recorders on the objects to count messages and check their order. The recorded messages
 * are shared by all objects, so they are cleared after the setup of a test and before the step it
 * checks.
 */
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/transfer/FieldRenaming.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/tests/UITestSupport.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
using UI::RectTransform;
using ui_test::NewUIObject;
using ui_test::RectOf;

// The first two numbers are the lower-left corner as seen from the pivot, so they change with the
// pivot even when the size does not.
void ExpectRect(const Rectf& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

class RectTransformTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Root = &NewUIObject("root");
        ui_test::Recorded().clear();
    }
    void TearDown() override { engine_test::DestroyHierarchy(*m_Root); }

    GameObject* m_Root = nullptr;
};

TEST_F(RectTransformTest, NewRectIsCenteredHundredSquareAtTheOrigin)
{
    RectTransform& rect = RectOf(*m_Root);
    ExpectRect(rect.GetRect(), -50, -50, 100, 100);
    EXPECT_FLOAT_EQ(rect.GetLocalPosition().x, 0);
    EXPECT_FLOAT_EQ(rect.GetLocalPosition().y, 0);
    EXPECT_EQ(rect.GetDrivenByObject(), nullptr);
    // A rect transform cannot be its own driver: the call leaves the driver null and no property
    // driven.
    rect.SetDrivenByObject(&rect);
    EXPECT_EQ(rect.GetDrivenByObject(), nullptr);
    EXPECT_EQ(rect.GetDrivenProperties(), 0);
}

TEST_F(RectTransformTest, FullyStretchedChildEqualsItsParent)
{
    RectTransform& parent = RectOf(*m_Root);
    parent.SetSizeDelta(Vector2f(400, 200));
    ExpectRect(parent.GetRect(), -200, -100, 400, 200);
    RectTransform& child = RectOf(NewUIObject("child", &parent));
    child.SetAnchorMin(Vector2f(0, 0));
    child.SetAnchorMax(Vector2f(1, 1));
    // With the anchors on opposite corners of the parent, the size delta is the difference from
    // the parent's size, so zero means equally large.
    child.SetSizeDelta(Vector2f(0, 0));
    ExpectRect(child.GetRect(), -200, -100, 400, 200);
    EXPECT_FLOAT_EQ(child.GetLocalPosition().x, 0);
    EXPECT_FLOAT_EQ(child.GetLocalPosition().y, 0);

    // The stretched child follows its parent's size.
    parent.SetSizeDelta(Vector2f(100, 50));
    // No setter of the child was called; its rect follows from the anchors alone, and half of 100
    // by 50 gives the corner at -25 in height.
    ExpectRect(child.GetRect(), -50, -25, 100, 50);
}

TEST_F(RectTransformTest, SizeChangeMessagesArriveDeepestFirst)
{
    RectTransform& object = RectOf(*m_Root);
    GameObject& childObject = NewUIObject("child", &object);
    GameObject& grandchildObject = NewUIObject("grandchild", &RectOf(childObject));
    // Both descendants are stretched so that resizing the root changes their size as well;
    // otherwise they would have no size change to report.
    for (GameObject* g : {&childObject, &grandchildObject})
    {
        RectOf(*g).SetAnchorMin(Vector2f(0, 0));
        RectOf(*g).SetAnchorMax(Vector2f(1, 1));
    }
    for (GameObject* g : {m_Root, &childObject, &grandchildObject})
        ui_test::AddRecorder(*g);
    ui_test::Recorded().clear();

    object.SetSizeDelta(Vector2f(300, 300));
    const std::vector<std::string> expected = {"grandchild OnRectTransformDimensionsChange",
                                               "child OnRectTransformDimensionsChange",
                                               "root OnRectTransformDimensionsChange"};
    // Children are told before their parents, the reverse of the order in which the size spreads.
    EXPECT_EQ(ui_test::Recorded(), expected);
}

TEST_F(RectTransformTest, NearlyEqualValuesAndOutsideMovesSendNoSizeMessage)
{
    RectTransform& rect = RectOf(*m_Root);
    ui_test::AddRecorder(*m_Root);
    rect.SetAnchoredPosition(Vector2f(10, 0));
    ui_test::Recorded().clear();
    // The new value lies one float step above 10, within the tolerance of NearlyEqual, so it
    // counts as no change.
    rect.SetAnchoredPosition(Vector2f(10.000001f, 0));
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().x, 10);
    EXPECT_TRUE(ui_test::Recorded().empty());

    // An outside move of the local position moves the anchored position instead.
    rect.SetLocalPosition(rect.GetLocalPosition() + Vector3f(5, 0, 0));
    // The anchored position takes up the same offset, 10 + 5 = 15, while the size stays, which is
    // why no message is sent.
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().x, 15);
    ExpectRect(rect.GetRect(), -50, -50, 100, 100);
    EXPECT_TRUE(ui_test::Recorded().empty());
}

TEST_F(RectTransformTest, PivotChangeMovesTheRectOrThePosition)
{
    RectTransform& parent = RectOf(*m_Root);
    RectTransform& point = RectOf(NewUIObject("point", &parent));
    // Reading the rect before the recorder is added keeps the first layout out of the messages
    // counted below.
    point.GetRect();
    ui_test::AddRecorder(point.GetGameObject());
    ui_test::Recorded().clear();
    point.SetPivot(Vector2f(0, 0));
    // With both anchors at one point the position belongs to the pivot and stays put, so the rect
    // shifts instead, from -50 to 0.
    EXPECT_FLOAT_EQ(point.GetLocalPosition().x, 0);
    ExpectRect(point.GetRect(), 0, 0, 100, 100);
    EXPECT_EQ(ui_test::Recorded().size(), 1u);

    RectTransform& stretched = RectOf(NewUIObject("stretched", &parent));
    stretched.SetAnchorMin(Vector2f(0, 0));
    stretched.SetAnchorMax(Vector2f(1, 1));
    stretched.SetSizeDelta(Vector2f(0, 0));
    stretched.SetPivot(Vector2f(0, 0));
    // Stretched to its parent, the rect keeps its edges, so the position has to move to the new
    // pivot: the lower-left corner of the parent's 100 square, at -50.
    EXPECT_FLOAT_EQ(stretched.GetLocalPosition().x, -50);
    EXPECT_FLOAT_EQ(stretched.GetLocalPosition().y, -50);
    ExpectRect(stretched.GetRect(), 0, 0, 100, 100);
}

TEST_F(RectTransformTest, ReparentingWithWorldPositionKeepsSizeAndPlace)
{
    RectTransform& a = RectOf(*m_Root);
    GameObject& otherObject = NewUIObject("other");
    RectTransform& b = RectOf(otherObject);
    b.SetSizeDelta(Vector2f(400, 400));
    b.SetAnchoredPosition(Vector2f(30, 0));
    RectTransform& child = RectOf(NewUIObject("child", &a));
    child.SetAnchorMin(Vector2f(0, 0));
    child.SetAnchorMax(Vector2f(1, 1));
    child.SetSizeDelta(Vector2f(0, 0));
    const Vector3f world = child.GetPosition();
    child.SetParent(&b, kWorldPositionStays);
    // Under the new parent a size delta of 0 would make the child 400 wide. To stay at 100 with
    // the same anchors it needs a delta of 100 - 400 = -300.
    EXPECT_FLOAT_EQ(child.GetRect().width, 100);
    EXPECT_FLOAT_EQ(child.GetRect().height, 100);
    EXPECT_NEAR(child.GetPosition().x, world.x, 1e-4f);
    EXPECT_NEAR(child.GetPosition().y, world.y, 1e-4f);
    engine_test::DestroyHierarchy(otherObject);
}

// Sizes are sprite pixels divided by 100, so 64 by 32 becomes 0.64 by 0.32. The pivot is 0.5 plus
// offset / size: -32 / 64 gives 0, and 16 / 64 gives 0.75. The position of the sprite's rect, 8
// and 8, has no effect. With a height of 0 the pivot stays centred on both axes, although the
// width alone would allow the division. Without a renderer the default 100 square remains, and a
// renderer without a sprite gives 1 by 1.
TEST_F(RectTransformTest, ResetFromOwnerTakesTheSizeAndOriginOfASiblingSprite)
{
    struct Case
    {
        bool renderer;
        Rectf spriteRect; // width 0: no sprite
        Vector2f offset;
        Vector2f sizeDelta, pivot;
    } cases[] = {
        {false, {0, 0, 64, 32}, {0, 0}, {100, 100}, {0.5f, 0.5f}},
        {true, {0, 0, 0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}},
        {true, {0, 0, 64, 32}, {0, 0}, {0.64f, 0.32f}, {0.5f, 0.5f}},
        {true, {8, 8, 64, 32}, {-32, -16}, {0.64f, 0.32f}, {0, 0}},
        {true, {0, 0, 64, 32}, {16, 8}, {0.64f, 0.32f}, {0.75f, 0.75f}},
        {true, {0, 0, 64, 0}, {16, 8}, {0.64f, 0}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases)
    {
        GameObject& object = NewUIObject("sprite", m_Root->QueryTransform());
        Sprite* sprite = nullptr;
        if (c.renderer)
        {
            SpriteRenderer& renderer = engine_test::AddNew<SpriteRenderer>(object);
            if (c.spriteRect.width != 0)
            {
                sprite = ProduceObject<Sprite>();
                sprite->SetRect(c.spriteRect);
                sprite->SetOffset(c.offset);
                renderer.SetSprite(sprite);
            }
        }
        RectTransform& rect = RectOf(object);
        rect.ResetFromOwner();
        EXPECT_NEAR(rect.GetSizeDelta().x, c.sizeDelta.x, 1e-6f) << c.spriteRect.width << " " << c.offset.x;
        EXPECT_NEAR(rect.GetSizeDelta().y, c.sizeDelta.y, 1e-6f) << c.spriteRect.width << " " << c.offset.x;
        EXPECT_NEAR(rect.GetPivot().x, c.pivot.x, 1e-6f) << c.offset.x;
        EXPECT_NEAR(rect.GetPivot().y, c.pivot.y, 1e-6f) << c.offset.x;
        // The object goes first, so its renderer never refers to a destroyed sprite. The sprite is
        // not part of the hierarchy and needs its own call.
        engine_test::DestroyHierarchy(object);
        if (sprite != nullptr)
            DestroySingleObject(sprite);
    }
}

TEST(RectTransformClass, OldAnchoredPositionNameIsRenamed)
{
    const std::set<std::string>* renamed = GetFieldRenamingTable().Find("RectTransform", "m_Position");
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->count("m_AnchoredPosition"), 1u);
}

// Around zero an absolute limit applies, lying between 7e-5 and 9e-5. For large values the limit
// grows with them: at 1e6 a difference of 0.5 is still equal, while 2 is not.
TEST(RectTransformNearlyEqual, RelativeAndAbsoluteTolerance)
{
    EXPECT_TRUE(UI::NearlyEqual(10.0f, 10.000001f));
    EXPECT_TRUE(UI::NearlyEqual(0.0f, 7e-5f));
    EXPECT_FALSE(UI::NearlyEqual(0.0f, 9e-5f));
    EXPECT_TRUE(UI::NearlyEqual(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(UI::NearlyEqual(1e6f, 1e6f + 2.0f));
}

} // namespace

} // namespace Orvex
