/*
 * Shows GUI windows from one receiver and checks their order, focus, modality, dragging and
 * removal. On every GUI call the receiver passes each rect in shown to DoGUIWindow and keeps the
 * returned one, so a moved window stays moved. Window functions run through a script hook that
 * logs the window's ID in g_Calls and looks the function up in g_Functions. Tests change shown,
 * modalID or g_Functions between frames; a few call the window functions directly on the GUIState.
 */
#include "engine/gui/tests/GUITestSupport.h"

#include "engine/gui/GUIScriptHooks.h"
#include "engine/gui/GUIWindows.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <functional>
#include <map>

namespace Orvex::gui_test
{
namespace
{
using engine_test::ConsoleCapture;
using engine_test::LogEntries;

// Window functions by their handle; the hook runs them as the managed side would.
std::map<std::uint32_t, std::function<void(GUIState&, GUIWindowRecord&)>> g_Functions;
// Window IDs in the order their functions were called, including windows with no entry in
// g_Functions.
std::vector<int> g_Calls;

class GUIWindowsTest : public GUIFixture
{
protected:
    void SetUp() override
    {
        GUIFixture::SetUp();
        g_Functions.clear();
        g_Calls.clear();
        GetGUIScriptHooks().callWindowDelegate = [](GUIWindowRecord& w)
        {
            g_Calls.push_back(w.id);
            if (auto found = g_Functions.find(w.function); found != g_Functions.end())
                found->second(GetGUIState(), w);
        };
        receiver.usesLayout = true;
        receiver.onGUI = [this](GUIState& s)
        {
            // As scripts do: the returned rect is the one shown next time.
            for (auto& [id, rect] : shown)
            {
                GUIWindowCall call;
                // The window's ID doubles as its function handle, so g_Functions[1] belongs to
                // window 1.
                call.function = std::uint32_t(id);
                call.modal = id == modalID;
                call.forceRect = call.modal;
                // rect refers to the entry in shown, so this assignment is what carries a drag
                // into the next call. results keeps a copy for the tests.
                rect = results[id] = DoGUIWindow(s, id, rect, NativeGUIContent{}, call);
            }
        };
        // Needs no removal: the base TearDown takes the manager down while this member still
        // exists.
        Manager().AddNativeReceiver(receiver.AsReceiver());
    }
    void TearDown() override
    {
        GetGUIScriptHooks() = {};
        GUIFixture::TearDown();
    }
    GUIWindowList* Windows() { return Manager().FocusRecord().windows.get(); }
    // The layout pass the manager runs before each event, then the event.
    int Frame(GUIInputEvent e) { return Deliver(e); }

    TestReceiver receiver;
    std::map<int, Rectf> shown;
    std::map<int, Rectf> results;
    // Matches no ID in shown, so windows are normal unless a test sets it.
    int modalID = -100;
};

TEST_F(GUIWindowsTest, ClickOnTheOverlapFocusesAndRaisesTheFrontWindowOnly)
{
    shown = {{1, {0, 0, 100, 100}}, {2, {50, 50, 100, 100}}};
    Frame(MakeEvent(GUIInputEvent::kLayoutPass));
    ASSERT_NE(Windows(), nullptr);
    // The order is read from the list, not assumed. The point 75, 75 pressed below lies in both
    // windows, so only the order decides who gets it.
    const int front = Windows()->windows.front()->id;
    const int back = Windows()->windows.back()->id;
    g_Calls.clear();
    Frame(MakeEvent(GUIInputEvent::kButtonPress, 75, 75));
    EXPECT_EQ(Windows()->focusedID, front);
    // The press ran the layout of both, then only the front window's function.
    ASSERT_FALSE(g_Calls.empty());
    EXPECT_EQ(g_Calls.back(), front);
    // Repaint draws back to front.
    g_Calls.clear();
    Frame(MakeEvent(GUIInputEvent::kRepaintPass, 75, 75));
    // Only the last two calls are compared, since layout calls may come before them in the log.
    ASSERT_GE(g_Calls.size(), 2u);
    EXPECT_EQ(g_Calls[g_Calls.size() - 2], back);
    EXPECT_EQ(g_Calls.back(), front);
}

TEST_F(GUIWindowsTest, BringToFrontGoesBeforeTheSmallestDepth)
{
    shown = {{1, {0, 0, 10, 10}}, {2, {0, 0, 10, 10}}};
    Frame(MakeEvent(GUIInputEvent::kLayoutPass));
    // Depths 3 and 4 make the results telling: the front depth is -1, below zero and not just
    // below 3, and the back depth is 4, one past window 1.
    for (auto& w : Windows()->windows)
        w->depth = w->id == 1 ? 3 : 4;
    GUIState& s = GetGUIState();
    // The window calls work on the GUIState, so the manager's record is loaded into it first and
    // stored back at the end.
    Manager().FocusRecord().LoadInto(s);
    BringGUIWindowToFront(s, 2);
    EXPECT_EQ(s.windows->Find(2)->depth, -1);
    BringGUIWindowToBack(s, 2);
    EXPECT_EQ(s.windows->Find(2)->depth, 4);
    Manager().FocusRecord().StoreFrom(s);
}

TEST_F(GUIWindowsTest, OneModalWindowAtATime)
{
    ConsoleCapture log(LogEntries::kCollect);
    GUIState& s = GetGUIState();
    GUIWindowCall modal;
    modal.modal = true;
    DoGUIWindow(s, 1, {0, 0, 50, 50}, {}, modal);
    const Rectf client{5, 6, 7, 8};
    // The refused window gets its own rect back unchanged, and no record is made for it, as the
    // Find below shows.
    EXPECT_EQ(DoGUIWindow(s, 2, client, {}, modal), client);
    EXPECT_EQ(log.EntriesContaining("You cannot show two modal windows at once"), 1u);
    EXPECT_EQ(s.windows->Find(2), nullptr);
    // An existing normal window asked to be modal while another is.
    DoGUIWindow(s, 3, {0, 0, 5, 5}, {}, GUIWindowCall{});
    DoGUIWindow(s, 3, {0, 0, 5, 5}, {}, modal);
    EXPECT_EQ(log.EntriesContaining("Attempting to show modal windows at once"), 1u);
    // Window 3 already exists, so the refusal logs a different message and leaves window 1 as the
    // modal one.
    EXPECT_EQ(s.windows->modal->id, 1);
    // Focus cannot leave the modal window.
    FocusGUIWindow(s, 3);
    EXPECT_NE(s.windows->focusedID, 3);
    FocusGUIWindow(s, 1);
    EXPECT_EQ(s.windows->focusedID, 1);
}

TEST_F(GUIWindowsTest, ModalWindowSwallowsClicksBehindIt)
{
    shown = {{1, {0, 0, 200, 200}}, {2, {10, 10, 20, 20}}};
    modalID = 2;
    Frame(MakeEvent(GUIInputEvent::kLayoutPass));
    // The point 150, 150 is inside window 1 but outside the modal window, which ends at 30, 30.
    // The layout pass before it is needed so that both windows exist when the click arrives.
    EXPECT_EQ(Frame(MakeEvent(GUIInputEvent::kButtonPress, 150, 150)), GUIInputEvent::kIgnored);
    EXPECT_EQ(Windows()->focusedID, 2);
}

TEST_F(GUIWindowsTest, DragFollowsTheMouseAndTheNextCallReturnsTheDraggedRect)
{
    shown = {{1, {10, 10, 100, 50}}};
    g_Functions[1] = [](GUIState& s, GUIWindowRecord&) { DragGUIWindow(s, {0, 0, 100, 20}); };
    // In window coordinates the press is at 5, 2, inside the 100 by 20 drag area.
    Frame(MakeEvent(GUIInputEvent::kButtonPress, 15, 12));
    EXPECT_NE(GetGUIHotState().hotControl, 0);
    GUIInputEvent drag = MakeEvent(GUIInputEvent::kPointerDragged, 45, 52);
    Frame(drag);
    Frame(MakeEvent(GUIInputEvent::kButtonRelease, 45, 52));
    EXPECT_EQ(GetGUIHotState().hotControl, 0);
    Frame(MakeEvent(GUIInputEvent::kLayoutPass));
    // The mouse went from 15, 12 to 45, 52, a move of 30, 40, so the corner goes from 10, 10 to
    // 40, 50 and the size stays.
    EXPECT_EQ(results[1], (Rectf{40, 50, 100, 50}));
}

TEST_F(GUIWindowsTest, DragOutsideAWindowFunctionReports)
{
    ConsoleCapture log(LogEntries::kCollect);
    DragGUIWindow(GetGUIState(), {0, 0, 1, 1});
    EXPECT_EQ(log.EntriesContaining("Dragwindow can only be called within a window callback"), 1u);
}

TEST_F(GUIWindowsTest, WindowNotShownInALayoutPassIsDestroyed)
{
    shown = {{1, {0, 0, 10, 10}}, {2, {0, 0, 10, 10}}};
    Frame(MakeEvent(GUIInputEvent::kLayoutPass));
    EXPECT_EQ(Windows()->windows.size(), 2u);
    shown.erase(1);
    // Window 1 is no longer passed to DoGUIWindow, and this layout pass drops it.
    Frame(MakeEvent(GUIInputEvent::kLayoutPass));
    ASSERT_EQ(Windows()->windows.size(), 1u);
    EXPECT_EQ(Windows()->windows.front()->id, 2);
}

} // namespace
} // namespace Orvex::gui_test
