#pragma once

// The native dispatcher of the immediate-mode GUI. It keeps the receivers
// (script components with OnGUI, plus native receivers) and delivers every
// GUI event to them: the queued input events once per frame after the fixed
// steps, one repaint per rendered frame. Receivers without automatic layout
// run first in registration order; layout receivers get a layout pass and
// then run by their GUI depth (front to back for input, back to front for
// repaint) with the windows placed among them. After an input event Tab
// moves the keyboard focus and an unused mouse-down clears it. Main thread only.

#include "engine/core/messages/InputEvent.h"
#include "engine/gui/GUIState.h"

#include <vector>

namespace Orvex
{
// One participant of a pass. call runs the receiver's GUI code (begin and end
// of the OnGUI call included) and answers whether the event ended used.
struct GUIReceiver
{
    void* object = nullptr;
    bool (*call)(void* object, int layout, int skinMode) = nullptr;
    ControlIDList& (*idList)(void* object) = nullptr;
    bool usesLayout = false;
};

class GUIManager
{
public:
    // Native receivers join after the script components, in the order added.
    void AddNativeReceiver(const GUIReceiver& receiver);
    void RemoveNativeReceiver(void* object);

    // One pass over the receivers; the event's type afterwards is the state's (12 when used).
    void DoGUIEvent(GUIInputEvent& event, bool frontToBack);
    void RecordInputEventTime(const GUIInputEvent& event);
    float GetLastInputEventTime() const { return m_LastInputTime; }
    void SetDidGUIWindowsEatLastEvent(bool value) { m_WindowsAteLastEvent = value; }
    bool GetDidGUIWindowsEatLastEvent() const { return m_WindowsAteLastEvent; }
    bool GetMouseUsed() const { return m_MouseUsed; }
    GUIInputEvent& LastEvent() { return m_LastEvent; }
    GUIFocusRecord& FocusRecord() { return m_Focus; }

private:
    struct SortedReceiver
    {
        int depth;
        GUIReceiver receiver;
    };
    std::vector<GUIReceiver> CollectReceivers() const;
    void RunLayout(GUIState& state, const std::vector<GUIReceiver>& layoutReceivers);
    void RunInput(GUIState& state);
    void RunRepaint(GUIState& state);

    std::vector<GUIReceiver> m_NativeReceivers;
    std::vector<SortedReceiver> m_Sorted;
    bool m_MouseUsed = false;
    bool m_WindowsAteLastEvent = false;
    float m_LastInputTime = 0;
    GUIInputEvent m_LastEvent;
    GUIFocusRecord m_Focus;
};

// Created with the GUI state in the engine's core start, destroyed at clean-up.
void InitGUIManager();
void CleanupGUIManager();
GUIManager* GetGUIManager();

// Delivers the queued input events (mouse moves skipped); used events leave the queue.
void ProcessGUIInputEvents();
// One repaint from the newest input event.
void SendGUIRepaintEvent();

// The begin and end of one receiver's OnGUI call around the script code:
// the clip stack and the GUI state start with the list, and end (with the
// clip balance check unless the code threw).
void BeginGUIReceiverCall(ControlIDList& list);
void EndGUIReceiverCall(bool threw);
bool IsCurrentGUIEventUsed();

} // namespace Orvex
