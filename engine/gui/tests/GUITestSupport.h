#pragma once

// A native GUI receiver whose OnGUI is a test's lambda, and a fixture that
// brings the GUI manager and state up and down around each test.

#include "engine/gui/GUIManager.h"
#include "engine/gui/InputEventQueue.h"

#include <functional>
#include <gtest/gtest.h>

namespace Orvex::gui_test
{
struct TestReceiver
{
    ControlIDList list;
    std::function<void(GUIState&)> onGUI;
    bool usesLayout = false;

    GUIReceiver AsReceiver()
    {
        GUIReceiver r;
        r.object = this;
        r.usesLayout = usesLayout;
        r.call = [](void* object, int, int)
        {
            auto& self = *static_cast<TestReceiver*>(object);
            BeginGUIReceiverCall(self.list);
            if (self.onGUI)
                self.onGUI(GetGUIState());
            EndGUIReceiverCall(false);
            return IsCurrentGUIEventUsed();
        };
        r.idList = [](void* object) -> ControlIDList& { return static_cast<TestReceiver*>(object)->list; };
        return r;
    }
};

inline GUIInputEvent MakeEvent(int type, float x = 0, float y = 0)
{
    GUIInputEvent e;
    e.type = type;
    e.mousePosition[0] = x;
    e.mousePosition[1] = y;
    return e;
}

inline GUIInputEvent KeyEvent(int character, int modifiers = 0)
{
    GUIInputEvent e = MakeEvent(GUIInputEvent::kKeyPressed);
    e.character = std::uint16_t(character);
    e.modifiers = modifiers;
    return e;
}

class GUIFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitGUIManager();
        GetGUIHotState().hotControl = 0;
        GetGUIHotState().hoverAllowed = true;
        GetInputEventQueue().Clear();
    }
    void TearDown() override
    {
        GetInputEventQueue().Clear();
        CleanupGUIManager();
        GetGUIHotState().hotControl = 0;
    }
    GUIManager& Manager() { return *GetGUIManager(); }
    // One pass of the event through the manager; returns the type it ended with.
    int Deliver(GUIInputEvent event)
    {
        Manager().DoGUIEvent(event, event.type != GUIInputEvent::kRepaintPass);
        return event.type;
    }
};

} // namespace Orvex::gui_test
