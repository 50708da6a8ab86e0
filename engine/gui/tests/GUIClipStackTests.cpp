/*
 * Checks how the clip stack converts points and the mouse, cuts nested clips, reports unbalanced
 * use and places the clip texture. Each test opens the stack with BeginOnGUI, which puts in a root
 * entry, and then pushes clips or sets a matrix. These calls rewrite the event they are given, so
 * many checks read the event itself.
 */
#include "engine/gui/tests/GUITestSupport.h"

#include "tests/support/engine/ConsoleCapture.h"

namespace Orvex::gui_test
{
namespace
{
using engine_test::ConsoleCapture;
using engine_test::LogEntries;

class GUIClipStackTest : public GUIFixture
{
protected:
    // The mouse starts at (120, 80); the expected mouse positions below are worked out from that.
    GUIInputEvent event = MakeEvent(GUIInputEvent::kButtonPress, 120, 80);
    GUIClipStack clip;
};

// The second clip starts 4 left of its parent, so the cut-off case is covered too. The points need
// not be visible: (400, 250) lies outside both clips and must still convert both ways.
TEST_F(GUIClipStackTest, UnclipUndoesClipThroughNestedClips)
{
    clip.BeginOnGUI(event);
    clip.Push(event, {10, 20, 300, 200}, {5, 7}, {0, 0}, false);
    clip.Push(event, {-4, 3, 50, 50}, {0, 0}, {0, 0}, false);
    for (const Vector2f p : {Vector2f(0, 0), Vector2f(12.5f, -3), Vector2f(400, 250)})
    {
        const Vector2f back = clip.Unclip(clip.Clip(p));
        EXPECT_FLOAT_EQ(back.x, p.x);
        EXPECT_FLOAT_EQ(back.y, p.y);
    }
}

TEST_F(GUIClipStackTest, MouseBecomesClipRelativeAndComesBackAtTheEnd)
{
    event.delta[0] = 2;
    event.delta[1] = 1;
    clip.BeginOnGUI(event);
    clip.Push(event, {100, 50, 40, 40}, {0, 0}, {0, 0}, false);
    // 120 - 100 = 20 and 80 - 50 = 30. Both are below the clip's size of 40, so the mouse is
    // inside.
    EXPECT_FLOAT_EQ(event.mousePosition[0], 20);
    EXPECT_FLOAT_EQ(event.mousePosition[1], 30);
    EXPECT_TRUE(clip.MouseInside());
    clip.Pop(event);
    clip.EndOnGUI(event);
    EXPECT_FLOAT_EQ(event.mousePosition[0], 120);
    EXPECT_FLOAT_EQ(event.mousePosition[1], 80);
    EXPECT_FLOAT_EQ(event.delta[0], 2);
}

// The child spans 6 to 26 on screen and its parent begins at 10, so 4 pixels are lost and 16
// remain. The scroll offset of -4 makes up for the moved edge: 10 - 4 = 6 is where the content
// starts.
TEST_F(GUIClipStackTest, ChildCutOffAtTheLeftAddsToTheScrollOffset)
{
    clip.BeginOnGUI(event);
    clip.Push(event, {10, 10, 100, 100}, {0, 0}, {0, 0}, false);
    clip.Push(event, {-4, 5, 20, 20}, {0, 0}, {0, 0}, false);
    const GUIClipEntry& top = clip.Entries().back();
    EXPECT_FLOAT_EQ(top.screenRect.x, 10);
    EXPECT_FLOAT_EQ(top.screenRect.width, 16);
    EXPECT_FLOAT_EQ(top.scrollOffset.x, -4);
    // Content still lines up with the unclipped position.
    EXPECT_FLOAT_EQ(clip.Unclip({0, 0}).x, 6);
}

TEST_F(GUIClipStackTest, ChildOutsideItsParentHasNoVisibleArea)
{
    clip.BeginOnGUI(event);
    clip.Push(event, {10, 10, 100, 100}, {0, 0}, {0, 0}, false);
    clip.Push(event, {500, 500, 20, 20}, {0, 0}, {0, 0}, false);
    EXPECT_FLOAT_EQ(clip.VisibleRect().width, 0);
    EXPECT_FLOAT_EQ(clip.VisibleRect().height, 0);
    // A placement divides by the visible size, so an empty clip gives an infinite scale. The
    // device drawing replaces it with a huge finite one.
    EXPECT_TRUE(std::isinf(MakeGUIClipPlacement(clip.VisibleRect()).scaleX));
}

TEST_F(GUIClipStackTest, PoppingTheRootReportsAndKeepsIt)
{
    ConsoleCapture log(LogEntries::kCollect);
    clip.BeginOnGUI(event);
    clip.Pop(event);
    EXPECT_EQ(log.EntriesContaining("Invalid GUIClip stack popping"), 1u);
    // The root must survive a surplus Pop, since the calls that follow still need an entry.
    EXPECT_EQ(clip.Entries().size(), 1u);
}

TEST_F(GUIClipStackTest, UnbalancedEndReportsExceptInUsedEvents)
{
    struct Case
    {
        int type;
        std::size_t errors;
    };
    // Before the end there are two entries, the root and the clip left on the stack, and one is
    // removed in both cases. The first case leaves an entry behind, so the second also shows that
    // BeginOnGUI starts over instead of adding to it.
    for (const Case c : {Case{GUIInputEvent::kLayoutPass, 1}, Case{GUIInputEvent::kConsumed, 0}})
    {
        ConsoleCapture log(LogEntries::kCollect);
        event.type = c.type;
        clip.BeginOnGUI(event);
        clip.Push(event, {0, 0, 10, 10}, {0, 0}, {0, 0}, false);
        clip.EndOnGUI(event);
        EXPECT_EQ(log.EntriesContaining("You are pushing more GUIClips than you are popping"), c.errors) << c.type;
        EXPECT_EQ(clip.Entries().size(), 1u) << "one entry removed";
    }
}

TEST_F(GUIClipStackTest, SingularMatrixIsRefusedWithTheMessage)
{
    ConsoleCapture log(LogEntries::kCollect);
    clip.BeginOnGUI(event);
    Matrix4x4f flat;
    // A z scale of 0 leaves the matrix without an inverse, which is needed to bring the mouse into
    // GUI space. The identity stays in force, so element (0, 0) is still 1.
    flat.SetScale(Vector3f(2, 2, 0));
    clip.SetMatrix(event, flat);
    EXPECT_EQ(log.EntriesContaining("Ignoring invalid matrix assinged to GUI.matrix"), 1u);
    EXPECT_FLOAT_EQ(clip.GetMatrix().Get(0, 0), 1);
    // A valid scale changes the mouse conversion.
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 2, 1));
    clip.SetMatrix(event, scale);
    // The mouse goes through the inverse: 120 / 2 = 60.
    EXPECT_FLOAT_EQ(event.mousePosition[0], 60);
}

// A wheel delta is an amount of scrolling, not a distance on screen, so the scale leaves it at 3.
// For a drag the same matrix turns it into 3 / 2 = 1.5.
TEST_F(GUIClipStackTest, WheelEventsKeepTheirDelta)
{
    event.type = GUIInputEvent::kWheelScrolled;
    event.delta[1] = 3;
    clip.BeginOnGUI(event);
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 2, 1));
    clip.SetMatrix(event, scale);
    EXPECT_FLOAT_EQ(event.delta[1], 3);
    event.type = GUIInputEvent::kPointerDragged;
    clip.SetMatrix(event, scale);
    EXPECT_FLOAT_EQ(event.delta[1], 1.5f);
}

TEST_F(GUIClipStackTest, ClipPlacementMapsTheVisibleRectOntoTheInnerTexels)
{
    // The rect's edges must land at 1/16 and 15/16 of the texture. For x the scale is 0.875 / 100
    // = 0.00875 and the offset 0.0625 - 10 * 0.00875 = -0.025.
    const GUIClipPlacement p = MakeGUIClipPlacement({10, 20, 100, 50});
    EXPECT_FLOAT_EQ(p.offsetX + p.scaleX * 10, 0.0625f);
    EXPECT_FLOAT_EQ(p.offsetY + p.scaleY * 20, 0.0625f);
    EXPECT_FLOAT_EQ(p.offsetX + p.scaleX * 110, 0.9375f);
    EXPECT_FLOAT_EQ(p.offsetY + p.scaleY * 70, 0.9375f);
}

} // namespace
} // namespace Orvex::gui_test
