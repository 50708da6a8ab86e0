/*
 * Drives the shared GUIState through single GUI calls and checks which control IDs, event types
 * and keyboard focus come out. Some tests register receivers and deliver events through the
 * manager; the others open and close a call by hand with BeginOnGUI and EndOnGUI, or ask the state
 * directly. The ControlIDList links one pass to the next: a pass with the same list and the same
 * hints in the same order gets the same IDs back, and Tab relies on what such a pass recorded.
 */
#include "engine/gui/tests/GUITestSupport.h"

#include "engine/gui/GUIWindows.h"

#include <vector>

namespace Orvex::gui_test
{
namespace
{
using GUIStateTest = GUIFixture;

TEST_F(GUIStateTest, ControlIDsStayStableAcrossPassesAndReSyncByHint)
{
    TestReceiver r;
    bool insert = false;
    std::vector<int> ids;
    r.onGUI = [&](GUIState& s)
    {
        // Emptied on each run of the lambda, so after a Deliver it holds the IDs of the latest run
        // alone.
        ids.clear();
        ids.push_back(s.GetControlID(10, kFocusPassive));
        if (insert)
            ids.push_back(s.GetControlID(99, kFocusPassive));
        ids.push_back(s.GetControlID(20, kFocusPassive));
        ids.push_back(s.GetControlID(20, kFocusPassive)); // repeated hint: the next match
        ids.push_back(s.GetControlID(30, kFocusPassive));
    };
    Manager().AddNativeReceiver(r.AsReceiver());

    Deliver(MakeEvent(GUIInputEvent::kLayoutPass));
    const std::vector<int> first = ids;
    Deliver(MakeEvent(GUIInputEvent::kRepaintPass));
    EXPECT_EQ(ids, first);

    // A new control: it and every later control of that call get fresh IDs...
    insert = true;
    Deliver(MakeEvent(GUIInputEvent::kLayoutPass));
    const std::vector<int> inserted = ids;
    EXPECT_EQ(inserted[0], first[0]);
    // Slot 0 is hint 10, asked for before the new control and so unchanged. Slots 1 to 4 are hints
    // 99, 20, 20 and 30: the three old ones lose their former IDs too.
    for (std::size_t i = 1; i < inserted.size(); ++i)
        EXPECT_GT(inserted[i], first.back()) << i;
    // ...and the next pass finds them again by hint after the new entry.
    Deliver(MakeEvent(GUIInputEvent::kRepaintPass));
    EXPECT_EQ(ids, inserted);
}

TEST_F(GUIStateTest, IDsOutsideOnGUIAreFreshAndConsumedEventsGetMinusOne)
{
    GUIState& s = GetGUIState();
    const int a = s.GetControlID(1, kFocusKeyboard);
    // With no call open there is no list to match hints against, so repeating hint 1 yields the
    // next number instead of the same ID.
    EXPECT_EQ(s.GetControlID(1, kFocusKeyboard), a + 1);
    ControlIDList list;
    s.BeginOnGUI(list);
    // The type changes after the call was opened, so the -1 comes from GetControlID looking at the
    // event itself; nothing may enter the list, or later passes would match hints against it.
    s.Event().type = GUIInputEvent::kConsumed;
    EXPECT_EQ(s.GetControlID(1, kFocusKeyboard), -1);
    EXPECT_TRUE(list.entries.empty());
    s.EndOnGUI();
}

TEST_F(GUIStateTest, TabAndShiftTabWrapFocusOverTheReceivers)
{
    // Two receivers with focusable controls, one without.
    TestReceiver a, empty, b;
    std::vector<int> idsA, idsB;
    a.usesLayout = empty.usesLayout = b.usesLayout = true;
    a.onGUI = [&](GUIState& s) {
        idsA = {s.GetControlID(1, kFocusKeyboard), s.GetControlID(2, kFocusPassive), s.GetControlID(3, kFocusKeyboard)};
    };
    b.onGUI = [&](GUIState& s) { idsB = {s.GetControlID(4, kFocusKeyboard), s.GetControlID(5, kFocusKeyboard)}; };
    Manager().AddNativeReceiver(a.AsReceiver());
    Manager().AddNativeReceiver(empty.AsReceiver());
    Manager().AddNativeReceiver(b.AsReceiver());
    // Tab needs IDs to move between: this pass fills idsA and idsB before they are read below.
    Deliver(MakeEvent(GUIInputEvent::kLayoutPass));

    struct Step
    {
        int character;
        int modifiers;
        int expected; // index into idsA then idsB: 0, 2 in A are focusable; B's two
    };
    // Tab order is receiver order, then call order within a receiver. The passive control idsA[1]
    // is left out because Tab must skip it.
    const std::vector<int> focusable = {idsA[0], idsA[2], idsB[0], idsB[1]};
    // A reference into the manager's record, so each check below reads the focus the last Deliver
    // left there.
    int& keyboard = Manager().FocusRecord().keyboardControl;
    keyboard = 0;
    // From nothing, Tab takes the first focusable control.
    Deliver(KeyEvent(9));
    EXPECT_EQ(keyboard, focusable[0]);
    for (int i = 1; i < 4; ++i)
    {
        Deliver(KeyEvent(9));
        EXPECT_EQ(keyboard, focusable[i]);
    }
    Deliver(KeyEvent(9)); // wraps to the first list that has one
    EXPECT_EQ(keyboard, focusable[0]);
    Deliver(KeyEvent(9, GUIInputEvent::kShiftFlag)); // Shift+Tab on the first wraps backwards
    EXPECT_EQ(keyboard, focusable[3]);
    // Focus stands on the last control here, so a forward step wraps to the first; a backward one
    // would give focusable[2]. The Shift flag sets the direction, not the character.
    Deliver(KeyEvent(25)); // back-tab without Shift still moves forward
    EXPECT_EQ(keyboard, focusable[0]);
}

TEST_F(GUIStateTest, TabWithNoFocusableControlClearsFocus)
{
    TestReceiver r;
    r.usesLayout = true;
    r.onGUI = [](GUIState& s) { s.GetControlID(1, kFocusPassive); };
    Manager().AddNativeReceiver(r.AsReceiver());
    // Starts from a nonzero focus, so the 0 below proves that Tab cleared it.
    Manager().FocusRecord().keyboardControl = 1234;
    Deliver(KeyEvent(9));
    EXPECT_EQ(Manager().FocusRecord().keyboardControl, 0);
}

TEST_F(GUIStateTest, KeyDownBookkeepingAroundTheKeyboardControl)
{
    GUIState& s = GetGUIState();
    ControlIDList list;
    s.Event().type = GUIInputEvent::kLayoutPass;
    s.BeginOnGUI(list);
    // One hint three times: matches are taken in order, so the key pass below gets these same
    // three IDs back from the list.
    const int ids[3] = {s.GetControlID(1, kFocusKeyboard), s.GetControlID(1, kFocusKeyboard),
                        s.GetControlID(1, kFocusKeyboard)};
    s.EndOnGUI();
    // Focus goes to the middle control before the key pass, because the neighbours are worked out
    // while the controls ask for their IDs. It then has one on each side: ids[0] before and ids[2]
    // after.
    s.keyboardControl = ids[1];
    s.Event().type = GUIInputEvent::kKeyPressed;
    s.BeginOnGUI(list);
    for (int i = 0; i < 3; ++i)
        s.GetControlID(1, kFocusKeyboard);
    s.EndOnGUI();
    EXPECT_EQ(list.previousFocusable, ids[0]);
    EXPECT_EQ(list.nextFocusable, ids[2]);
    EXPECT_EQ(list.firstFocusable, ids[0]);
    EXPECT_EQ(list.lastFocusable, ids[2]);
    EXPECT_TRUE(list.keyboardControlSeen);
}

TEST_F(GUIStateTest, DisabledGUIPassesOnlyRepaintLayoutAndUsed)
{
    GUIState& s = GetGUIState();
    s.enabled = 0;
    for (int type = 0; type <= 14; ++type)
    {
        s.Event().type = type;
        const bool passes = type == 7 || type == 8 || type == 12;
        EXPECT_EQ(GetEventTypeForControl(s, 5), passes ? type : 11) << type;
        EXPECT_EQ(GetFilteredEventType(s), passes ? type : 11) << type;
    }
    // With a hot control, types 7 and above pass unchanged.
    s.hot->hotControl = 77;
    for (int type = 0; type <= 14; ++type)
    {
        s.Event().type = type;
        EXPECT_EQ(GetEventTypeForControl(s, 5), type >= 7 ? type : 11) << type;
    }
}

TEST_F(GUIStateTest, HotControlGetsMouseEventsOutsideTheClip)
{
    GUIState& s = GetGUIState();
    s.Event() = MakeEvent(GUIInputEvent::kButtonRelease, 50000, 50000); // outside the root clip
    // The clip takes the mouse position from the event, so the event is set first. The assertion
    // then makes sure the mouse really is outside, without which the checks below would prove
    // nothing.
    s.clip.BeginOnGUI(s.Event());
    ASSERT_FALSE(s.clip.MouseInside());
    s.hot->hotControl = 3;
    s.keyboardControl = 4;
    EXPECT_EQ(GetEventTypeForControl(s, 3), GUIInputEvent::kButtonRelease);
    EXPECT_EQ(GetEventTypeForControl(s, 4), GUIInputEvent::kIgnored);
    // Keys do not depend on the mouse position: both the hot control 3 and the keyboard control 4
    // receive them, while control 5, being neither, does not.
    s.Event().type = GUIInputEvent::kKeyPressed;
    EXPECT_EQ(GetEventTypeForControl(s, 3), GUIInputEvent::kKeyPressed);
    EXPECT_EQ(GetEventTypeForControl(s, 4), GUIInputEvent::kKeyPressed);
    EXPECT_EQ(GetEventTypeForControl(s, 5), GUIInputEvent::kIgnored);
}

TEST_F(GUIStateTest, NamedControlsFocusByNameAndUnknownNamesClearFocus)
{
    GUIState& s = GetGUIState();
    ControlIDList list;
    s.BeginOnGUI(list);
    s.SetNextControlName("b");
    const int b = s.GetControlID(1, kFocusKeyboard);
    s.SetNextControlName("a");
    s.GetControlID(1, kFocusNative); // focus type 2 leaves the name pending
    const int a = s.GetControlID(1, kFocusKeyboard);
    s.EndOnGUI();
    s.FocusControl("b");
    EXPECT_EQ(s.keyboardControl, b);
    EXPECT_EQ(s.GetNameOfFocusedControl(), "b");
    s.FocusControl("a");
    EXPECT_EQ(s.keyboardControl, a);
    // An unknown name is not ignored: it takes the focus away from "a".
    s.FocusControl("nobody");
    EXPECT_EQ(s.keyboardControl, 0);
    EXPECT_EQ(s.GetNameOfFocusedControl(), "");
}

TEST_F(GUIStateTest, DepthResetsOnEveryOnGUIAndTooltipsLiveOneCall)
{
    GUIState& s = GetGUIState();
    ControlIDList list;
    s.BeginOnGUI(list);
    s.depth = 5;
    s.SetMouseTooltip(u"tip");
    s.EndOnGUI();
    // The depth set during a call can still be read after it ends; the next BeginOnGUI puts it
    // back to 1. The tooltip is already gone at the end of its own call.
    EXPECT_EQ(s.depth, 5);
    EXPECT_FALSE(s.mouseTooltip.has_value());
    s.BeginOnGUI(list);
    EXPECT_EQ(s.depth, 1);
    EXPECT_EQ(s.onGUIDepth, 1);
    s.EndOnGUI();
    EXPECT_EQ(s.onGUIDepth, 0);
}

} // namespace
} // namespace Orvex::gui_test
