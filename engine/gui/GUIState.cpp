/*
 * Holds what GUI code shares during a pass: the current event, control IDs, keyboard focus and the
 * names given to controls. BeginOnGUI and EndOnGUI bracket a receiver's code, and between them
 * GetControlID asks that receiver's ControlIDList, which finds the IDs of earlier passes again
 * and, on a key press, notes the controls around the focused one. CycleKeyboardFocus then reads
 * these notes across the lists to move the focus. GUIFocusRecord holds focus, windows and names
 * while they are not loaded in the state. The single state exists from CreateGUIState to
 * DestroyGUIState.
 */
#include "engine/gui/GUIState.h"

#include "engine/gui/GUIScriptHooks.h"
#include "engine/gui/GUIWindows.h"

namespace Orvex
{
namespace
{
GUIState* s_State = nullptr;

bool IsFocusable(int focusType)
{
    return focusType != kFocusPassive && focusType != kFocusNative;
}
} // namespace

GUIScriptHooks& GetGUIScriptHooks()
{
    static GUIScriptHooks hooks;
    return hooks;
}

GUIHotState& GetGUIHotState()
{
    static GUIHotState* hot = new GUIHotState; // never freed: IDs stay unique for the process
    return *hot;
}

// ---- ControlIDList

void ControlIDList::BeginOnGUI()
{
    // The entries are kept, since they carry the IDs from pass to pass; only the scan and the Tab
    // notes start over.
    scanPosition = 0;
    tabState = kNotSeen;
    firstFocusable = lastFocusable = previousFocusable = nextFocusable = -1;
    keyboardControlSeen = false;
}

int ControlIDList::Lookup(int hint, bool keyboardFocusable)
{
    // Searches forward only, so a control keeps its ID as long as controls are asked for in the
    // same order. With hints A, B, C stored, asking for A and then C moves the scan to 3; asking
    // for B after that finds nothing and appends a new entry with a new ID.
    for (int i = scanPosition; i < int(entries.size()); ++i)
    {
        if (entries[i].hint != hint)
            continue;
        scanPosition = i + 1;
        if (entries[i].id != 0)
            return entries[i].id;
        break;
    }
    GUIHotState& hot = GetGUIHotState();
    const int id = hot.nextControlID++;
    entries.push_back({hint, id, keyboardFocusable, Rectf{-1, -1, -1, -1}});
    scanPosition = int(entries.size());
    return id;
}

int ControlIDList::GetControlID(GUIState& state, int hint, int focusType)
{
    const bool focusable = IsFocusable(focusType);
    const int type = state.Event().type;
    // A used event gives -1 and leaves the scan where it is.
    if (type == GUIInputEvent::kConsumed)
        return -1;
    const int id = Lookup(hint, focusable);
    // With focus on 6 and controls 5, 6, 7 in order, 5 becomes first and previous, 6 sets
    // kJustSeen, and 7 becomes next and last. Disabled and unfocusable controls are left out, so
    // Tab passes over them.
    if (type == GUIInputEvent::kKeyPressed && state.enabled == 1 && focusable)
    {
        if (tabState == kJustSeen)
        {
            nextFocusable = id;
            tabState = kPast;
        }
        else if (tabState == kNotSeen)
        {
            if (firstFocusable == -1)
                firstFocusable = id;
            if (id == state.keyboardControl)
            {
                tabState = kJustSeen;
                keyboardControlSeen = true;
            }
            else
                previousFocusable = id;
        }
        lastFocusable = id;
    }
    return id;
}

int ControlIDList::GetControlIDWithRect(GUIState& state, int hint, int focusType, const Rectf& rect)
{
    const int id = GetControlID(state, hint, focusType);
    const int type = state.Event().type;
    // Lookup leaves the scan one past the entry it answered with, so scanPosition - 1 is this
    // control. Layout passes don't store their rectangle.
    if (type != GUIInputEvent::kLayoutPass && type != GUIInputEvent::kConsumed && IsFocusable(focusType) &&
        scanPosition > 0)
        entries[scanPosition - 1].rect = rect;
    return id;
}

// ---- named controls

void GUINamedControlMap::Set(const std::string& name, int controlID, int windowID)
{
    // A name used again replaces its earlier control and window.
    m_Entries[name] = {controlID, windowID};
}

const GUINamedControlMap::Entry* GUINamedControlMap::Find(const std::string& name) const
{
    const auto found = m_Entries.find(name);
    return found != m_Entries.end() ? &found->second : nullptr;
}

std::string GUINamedControlMap::FindNameOfControl(int controlID) const
{
    // Searches all names, as the map is keyed the other way; the result is empty when the control
    // has none.
    for (const auto& [name, entry] : m_Entries)
        if (entry.controlID == controlID)
            return name;
    return {};
}

// ---- GUIState

GUIState::GUIState() : hot(&GetGUIHotState()), m_Event(&m_OwnEvent)
{
}

GUIState::~GUIState() = default;

void GUIState::SetEvent(const GUIInputEvent& event)
{
    // The hook can point m_Event at another record, so it has to run before the event is copied
    // through that pointer.
    if (const auto makeCurrent = GetGUIScriptHooks().makeMasterEventCurrent)
        makeCurrent();
    *m_Event = event;
}

int GUIState::BeginOnGUI(ControlIDList& list)
{
    currentIDList = &list;
    // Each receiver starts from these defaults, so colours or a disabled state set by one don't
    // carry over to the next.
    color = backgroundColor = contentColor = ColorRGBAf{1, 1, 1, 1};
    enabled = 1;
    changed = 0;
    depth = 1;
    list.BeginOnGUI();
    ++onGUIDepth;
    // This local hides the member changed that was reset above.
    if (const auto changed = GetGUIScriptHooks().onGUIDepthChanged)
        changed(onGUIDepth);
    return onGUIDepth;
}

void GUIState::EndOnGUI()
{
    // A name or tooltip that no control took up is dropped here and can't reach the next receiver.
    pendingControlName.reset();
    mouseTooltip.reset();
    keyboardTooltip.reset();
    currentIDList = nullptr;
    --onGUIDepth;
    if (const auto changed = GetGUIScriptHooks().onGUIDepthChanged)
        changed(onGUIDepth);
}

int GUIState::CurrentWindowID() const
{
    if (windows != nullptr && windows->current != nullptr)
        return windows->current->id;
    return -1;
}

int GUIState::GetControlID(int hint, int focusType)
{
    // Without a list nothing remembers the ID: every call gives a new one, and a pending name
    // stays pending.
    if (currentIDList == nullptr)
        return hot->nextControlID++;
    return TakePendingName(currentIDList->GetControlID(*this, hint, focusType), focusType);
}

int GUIState::GetControlID(int hint, int focusType, const Rectf& rect)
{
    if (currentIDList == nullptr)
        return hot->nextControlID++;
    return TakePendingName(currentIDList->GetControlIDWithRect(*this, hint, focusType, rect), focusType);
}

int GUIState::TakePendingName(int id, int focusType)
{
    // The name goes to the first control that isn't kFocusNative, passive ones included; native
    // ones leave it waiting. The map is made when the first name is stored.
    if (focusType != kFocusNative && pendingControlName)
    {
        if (namedControls == nullptr)
            namedControls = std::make_unique<GUINamedControlMap>();
        namedControls->Set(*pendingControlName, id, CurrentWindowID());
        pendingControlName.reset();
    }
    return id;
}

void GUIState::FocusControl(const std::string& name)
{
    const GUINamedControlMap::Entry* entry = namedControls != nullptr ? namedControls->Find(name) : nullptr;
    // An unknown name clears the keyboard focus and passes window -1.
    keyboardControl = entry != nullptr ? entry->controlID : 0;
    FocusGUIWindow(*this, entry != nullptr ? entry->windowID : -1);
}

std::string GUIState::GetNameOfFocusedControl() const
{
    return namedControls != nullptr ? namedControls->FindNameOfControl(keyboardControl) : std::string();
}

void GUIState::CycleKeyboardFocus(const std::vector<ControlIDList*>& lists, int direction)
{
    keyboardControl = FindNextKeyboardControl(*this, lists, direction);
}

// ---- event filters

int GetEventTypeForControl(const GUIState& state, int id)
{
    const int t = state.Event().type;
    const int hot = state.hot->hotControl;
    const bool inside = state.clip.MouseInside();
    if (hot != 0)
    {
        // The range tests rely on the order of the event type values. With hot control 7, keyboard
        // control 9 and the mouse outside the clip, a key press reaches 7 and 9 but is ignored for
        // 8.
        if (t >= GUIInputEvent::kKeyPressed && t <= GUIInputEvent::kWheelScrolled)
        {
            if (state.enabled == 0)
                return GUIInputEvent::kIgnored;
            if (inside || id == hot)
                return t;
            return id != state.keyboardControl ? int(GUIInputEvent::kIgnored) : t;
        }
        if (t >= GUIInputEvent::kButtonPress && t <= GUIInputEvent::kPointerDragged)
        {
            if (state.enabled == 0)
                return GUIInputEvent::kIgnored;
            // Here keyboard focus doesn't count: outside the clip only the hot control gets the
            // mouse event, so it can follow a drag that leaves its area.
            return inside || id == hot ? t : int(GUIInputEvent::kIgnored);
        }
        return t;
    }
    return GetFilteredEventType(state);
}

int GetFilteredEventType(const GUIState& state)
{
    const int t = state.Event().type;
    if (state.enabled == 0)
        return t == GUIInputEvent::kRepaintPass || t == GUIInputEvent::kLayoutPass || t == GUIInputEvent::kConsumed
                   ? t
                   : int(GUIInputEvent::kIgnored);
    // Only these four types depend on the mouse being inside the clip; others, such as
    // kPointerDragged and key presses, pass wherever the mouse is.
    if (!state.clip.MouseInside() && (t == GUIInputEvent::kButtonPress || t == GUIInputEvent::kButtonRelease ||
                                      t == GUIInputEvent::kDragHover || t == GUIInputEvent::kDragDrop))
        return GUIInputEvent::kIgnored;
    return t;
}

int FindNextKeyboardControl(const GUIState&, const std::vector<ControlIDList*>& lists, int direction)
{
    const int count = int(lists.size());
    if (count == 0)
        return 0;
    int seen = -1;
    // The first list that met the focused control counts; seen stays -1 when none did.
    for (int i = 0; i < count; ++i)
        if (lists[i]->keyboardControlSeen)
        {
            seen = i;
            break;
        }
    if (direction > 0)
    {
        // A neighbour within the same list wins over other lists.
        if (seen >= 0 && lists[seen]->nextFocusable != -1)
            return lists[seen]->nextFocusable;
        // From the list after the one holding focus, wrapping; that list itself comes last.
        const int start = seen >= 0 ? seen + 1 : 0;
        for (int step = 0; step < count; ++step)
        {
            const ControlIDList* list = lists[(start + step) % count];
            if (list->firstFocusable != -1)
                return list->firstFocusable;
        }
        return 0;
    }
    if (seen >= 0 && lists[seen]->previousFocusable != -1)
        return lists[seen]->previousFocusable;
    // Any direction that isn't positive goes backwards, starting at the last list when no focus
    // was seen.
    const int start = seen >= 0 ? seen - 1 : count - 1;
    for (int step = 0; step < count; ++step)
    {
        // The remainder of a negative number is negative in C++, hence the added count. With three
        // lists and focus in list 0, start is -1 and the lists are tried in the order 2, 1, 0.
        const ControlIDList* list = lists[((start - step) % count + count) % count];
        if (list->lastFocusable != -1)
            return list->lastFocusable;
    }
    return 0;
}

// ---- focus record

GUIFocusRecord::GUIFocusRecord() = default;
GUIFocusRecord::~GUIFocusRecord() = default;

void GUIFocusRecord::LoadInto(GUIState& state)
{
    state.keyboardControl = keyboardControl;
    state.keyboardFocusShown = keyboardFocusShown;
    // Windows and names are moved, not copied, so the record gives them up until StoreFrom brings
    // them back.
    state.windows = std::move(windows);
    state.namedControls = std::move(namedControls);
}

void GUIFocusRecord::StoreFrom(GUIState& state)
{
    keyboardControl = state.keyboardControl;
    keyboardFocusShown = state.keyboardFocusShown;
    windows = std::move(state.windows);
    namedControls = std::move(state.namedControls);
}

void GUIFocusRecord::ReleaseWindowScripts()
{
    if (windows != nullptr)
        windows->ReleaseWindowScripts();
}

// ---- singleton

void CreateGUIState()
{
    if (s_State == nullptr)
        s_State = new GUIState;
}

void DestroyGUIState()
{
    // Destroying the state inside an OnGUI call would leave the managed copy of the depth above 0,
    // so it is reset first.
    if (s_State != nullptr && s_State->onGUIDepth != 0)
        if (const auto changed = GetGUIScriptHooks().onGUIDepthChanged)
            changed(0);
    delete s_State;
    s_State = nullptr;
}

GUIState* GetGUIStatePtr()
{
    // Null before CreateGUIState and after DestroyGUIState; code that can run then has to use this
    // and test the result.
    return s_State;
}

GUIState& GetGUIState()
{
    // Requires an existing state, as the pointer is not tested.
    return *s_State;
}

} // namespace Orvex
