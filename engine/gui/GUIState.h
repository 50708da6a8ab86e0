#pragma once

// The one immediate-mode GUI state that every GUI operation reads and writes
// while scripts run their OnGUI methods: keyboard focus, the hot (mouse
// captured) control, colours, the enabled/changed/depth values, tooltips, the
// current event, the clip stack and the window list; and the control-ID
// lists from which each OnGUI call draws its IDs, matched by hint in request
// order so a control keeps its ID across the passes of one event. Main thread
// only; no locks. Nothing here allocates per control beyond list growth.

#include "engine/base/math/Color.h"
#include "engine/base/math/Rect.h"
#include "engine/core/messages/InputEvent.h"
#include "engine/gui/GUIClipStack.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvex
{
class GUIWindowList;

// Focus types scripts pass with a control-ID request.
enum GUIFocusType
{
    kFocusPassive = 0, // never takes keyboard focus
    kFocusKeyboard = 1,
    kFocusNative = 2, // never takes focus, never takes the pending control name
};

struct ControlIDEntry
{
    int hint = 0;
    int id = 0;
    bool keyboardFocusable = false;
    Rectf rect{-1, -1, -1, -1};
};

class GUIState;

// The IDs one behaviour or one window handed out, in request order. Entries
// are never removed: the list lives as long as its owner.
class ControlIDList
{
public:
    enum TabState
    {
        kNotSeen = 1,
        kJustSeen = 2,
        kPast = 3,
    };

    // Start of an OnGUI call: scanning from the first entry, tab bookkeeping cleared.
    void BeginOnGUI();
    int GetControlID(GUIState& state, int hint, int focusType);
    int GetControlIDWithRect(GUIState& state, int hint, int focusType, const Rectf& rect);

    int tabState = kNotSeen;
    int firstFocusable = -1;
    int lastFocusable = -1;
    int previousFocusable = -1;
    int nextFocusable = -1;
    bool keyboardControlSeen = false;
    std::vector<ControlIDEntry> entries;
    int scanPosition = 0;

private:
    int Lookup(int hint, bool keyboardFocusable);
};

// Shared by every state: IDs stay unique for the whole process.
struct GUIHotState
{
    int nextControlID = 1;
    int hotControl = 0;
    bool hoverAllowed = true;
};
GUIHotState& GetGUIHotState();

// Control name -> {control ID, window ID (-1 outside windows)}, in byte order of the names.
class GUINamedControlMap
{
public:
    struct Entry
    {
        int controlID = 0;
        int windowID = -1;
    };
    void Set(const std::string& name, int controlID, int windowID);
    const Entry* Find(const std::string& name) const;
    // The first name (in name order) naming that control, else empty.
    std::string FindNameOfControl(int controlID) const;

private:
    std::map<std::string, Entry> m_Entries;
};

class GUIState
{
public:
    GUIState();
    ~GUIState();
    GUIState(const GUIState&) = delete;
    GUIState& operator=(const GUIState&) = delete;

    // Makes the managed master event current (when scripts run), then copies the event into it.
    void SetEvent(const GUIInputEvent& event);
    // Only repoints the current event (the managed event's native setter).
    void SetEventPointer(GUIInputEvent* event) { m_Event = event != nullptr ? event : &m_OwnEvent; }
    GUIInputEvent& Event() { return *m_Event; }
    const GUIInputEvent& Event() const { return *m_Event; }
    // The record the state made for itself (current until something else is pointed at).
    GUIInputEvent& OwnEvent() { return m_OwnEvent; }

    // Returns the new OnGUI depth.
    int BeginOnGUI(ControlIDList& list);
    void EndOnGUI();

    int GetControlID(int hint, int focusType);
    int GetControlID(int hint, int focusType, const Rectf& rect);

    void SetNextControlName(const std::string& name) { pendingControlName = name; }
    void FocusControl(const std::string& name);
    std::string GetNameOfFocusedControl() const;

    void SetMouseTooltip(const std::u16string& text) { mouseTooltip = text; }
    void SetKeyboardTooltip(const std::u16string& text) { keyboardTooltip = text; }

    // Keyboard focus to the next (+1) or previous (-1) focusable control over the lists, in order.
    void CycleKeyboardFocus(const std::vector<ControlIDList*>& lists, int direction);

    // The ID of the window whose function runs, or -1.
    int CurrentWindowID() const;

    int keyboardControl = 0;
    std::unique_ptr<GUINamedControlMap> namedControls;
    std::unique_ptr<GUIWindowList> windows;
    ColorRGBAf color{1, 1, 1, 1};
    ColorRGBAf backgroundColor{1, 1, 1, 1};
    ColorRGBAf contentColor{1, 1, 1, 1};
    int enabled = 1;
    int changed = 0;
    int depth = 0;
    int keyboardFocusShown = 1;
    std::optional<std::string> pendingControlName;
    std::optional<std::u16string> mouseTooltip;
    std::optional<std::u16string> keyboardTooltip;
    ControlIDList* currentIDList = nullptr;
    GUIClipStack clip;
    int mouseUsed = 0;
    GUIHotState* hot;
    int onGUIDepth = 0;

private:
    // Registers the pending control name for the ID (not for focus type 2).
    int TakePendingName(int id, int focusType);

    GUIInputEvent m_OwnEvent;
    GUIInputEvent* m_Event;
};

// Created with the GUI manager at engine start, destroyed at shutdown.
void CreateGUIState();
void DestroyGUIState();
// Null outside that time.
GUIState* GetGUIStatePtr();
GUIState& GetGUIState();

// The event type a control sees: filtered by enabled, hot and keyboard control and the clip's mouse-inside flag.
int GetEventTypeForControl(const GUIState& state, int controlID);
// The event type outside any control (Event.type).
int GetFilteredEventType(const GUIState& state);
// 0 when no list has a focusable control.
int FindNextKeyboardControl(const GUIState& state, const std::vector<ControlIDList*>& lists, int direction);

// The dispatcher's keyboard part between passes; the state uses it during one.
struct GUIFocusRecord
{
    int keyboardControl = 0;
    int keyboardFocusShown = 1;
    std::unique_ptr<GUIWindowList> windows;
    std::unique_ptr<GUINamedControlMap> namedControls;

    GUIFocusRecord();
    ~GUIFocusRecord();
    void LoadInto(GUIState& state);
    void StoreFrom(GUIState& state);
    void ReleaseWindowScripts();
};

} // namespace Orvex
