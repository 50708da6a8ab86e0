/*
 * Keeps the script GUI's windows from event to event and runs their script functions. DoGUIWindow
 * only records a window with the GUI state of that moment; the function runs later.
 * BeginGUIWindows, called before the windows are declared, routes an input event to at most one
 * window, and EndGUIWindows, called after, runs them for layout and repaint. Listed windows are
 * kept front to back by depth, and a modal window lives outside that list. Records own their
 * script handles, which are released once an event is done with them.
 */
#include "engine/gui/GUIWindows.h"

#include "engine/base/Log.h"
#include "engine/gui/GUIScriptHooks.h"
#include "engine/gui/GUIStyle.h"

#include <algorithm>

namespace Orvex
{
namespace
{
const char kWindowsSource[] = "Runtime/IMGUI/GUIWindows";

// Written when a title drag starts and read while it lasts. One pair is enough because the drag
// branch also requires the hot control to be its own.
Vector2f s_DragStartOffset;
Vector2f s_DragStartSize;

// The right and bottom edges are outside, so touching rects never both contain a point and an
// empty rect contains none.
bool Contains(const Rectf& r, float x, float y)
{
    return r.x <= x && x < r.x + r.width && r.y <= y && y < r.y + r.height;
}

// The event's mouse position is in the space of the current clip and matrix, so r has to be in
// that space too.
bool MouseIn(const GUIState& state, const Rectf& r)
{
    return Contains(r, state.Event().mousePosition[0], state.Event().mousePosition[1]);
}

void ReportWindowError(const char* message)
{
    ReportLogEntry(message, 0, kWindowsSource, 0, kLogModeError);
}

// The GUI values a window step changes and puts back.
struct SavedGUIState
{
    Matrix4x4f matrix;
    ColorRGBAf color, contentColor, backgroundColor;
    int enabled;

    explicit SavedGUIState(const GUIState& state)
        : matrix(state.clip.GetMatrix()), color(state.color), contentColor(state.contentColor),
          backgroundColor(state.backgroundColor), enabled(state.enabled)
    {
    }
    void Restore(GUIState& state) const
    {
        // The matrix goes back through the clip together with the event, so that the event's mouse
        // position follows it.
        state.clip.SetMatrix(state.Event(), matrix);
        state.color = color;
        state.contentColor = contentColor;
        state.backgroundColor = backgroundColor;
        state.enabled = enabled;
    }
};

// The script handles are given back before the record is freed. The pointer is left null, so a
// caller must erase the list slot before anything walks the list.
void DestroyWindow(std::unique_ptr<GUIWindowRecord>& window)
{
    if (window != nullptr)
        window->ReleaseScripts();
    window.reset();
}
} // namespace

void GUIWindowRecord::ReleaseScripts()
{
    const auto release = GetGUIScriptHooks().releaseScriptHandle;
    // Zero means no handle, and each one is zeroed after release, so a second call does nothing.
    for (std::uint32_t* handle : {&function, &skin, &styleHandle})
    {
        if (*handle != 0 && release != nullptr)
            release(*handle);
        *handle = 0;
    }
    style = nullptr;
}

// The pointer is to the record itself, not to a list slot, so it survives sorting and growth of
// the list until the window is destroyed.
GUIWindowRecord* GUIWindowList::Find(int id)
{
    for (auto& window : windows)
        if (window->id == id)
            return window.get();
    return modal != nullptr && modal->id == id ? modal.get() : nullptr;
}

// Renumbers the depths from 0 at the front, so that -1 is free again to mean "in front of all".
// Depths 0, 1 and -1 end as 1, 2 and 0; equal depths keep their order.
void GUIWindowList::SortWindows()
{
    std::stable_sort(windows.begin(), windows.end(), [](const auto& a, const auto& b) { return a->depth < b->depth; });
    for (std::size_t i = 0; i < windows.size(); ++i)
        windows[i]->depth = int(i);
    orderDirty = false;
}

void GUIWindowList::ReleaseWindowScripts()
{
    for (auto& window : windows)
        window->ReleaseScripts();
    if (modal != nullptr)
        modal->ReleaseScripts();
}

// Finds or creates the record for the ID and refreshes it from this call. The returned rect can
// differ from clientRect when the window was moved, and the script has to keep it for its next
// call.
Rectf DoGUIWindow(GUIState& state, int id, const Rectf& clientRect, const NativeGUIContent& title,
                  const GUIWindowCall& call)
{
    if (state.windows == nullptr)
        state.windows = std::make_unique<GUIWindowList>();
    GUIWindowList& list = *state.windows;
    GUIWindowRecord* window = list.Find(id);
    if (window == nullptr)
    {
        // Refused before a record is made, so the list is unchanged and the caller gets its own
        // rect back.
        if (call.modal && list.modal != nullptr)
        {
            ReportWindowError("You cannot show two modal windows at once");
            return clientRect;
        }
        auto created = std::make_unique<GUIWindowRecord>();
        created->id = id;
        // Taken before the move below, which hands over ownership but leaves the record at the
        // same address.
        window = created.get();
        if (call.modal)
            list.modal = std::move(created);
        else
        {
            list.windows.push_back(std::move(created));
            list.orderDirty = true;
        }
    }
    else if (call.modal && list.modal.get() != window)
    {
        // A listed window that now asks to be modal is moved out of the list and its emptied slot
        // erased. The other way round nothing happens: a modal window stays modal when a call no
        // longer asks for it.
        if (list.modal == nullptr)
        {
            auto found = std::find_if(list.windows.begin(), list.windows.end(),
                                      [&](const auto& w) { return w.get() == window; });
            list.modal = std::move(*found);
            list.windows.erase(found);
            list.orderDirty = true;
        }
        else
            ReportWindowError("Attempting to show modal windows at once; the newer windows will not be modal");
    }

    // After a drag or MoveGUIWindow the caller's rect is out of date, so it is ignored once;
    // taking it would undo the move.
    if (window->moved)
        window->moved = false;
    else
        window->rect = clientRect;
    window->title = title;
    // The previous handles go before the new ones are stored; in the other order the new ones
    // would be released.
    window->ReleaseScripts();
    window->function = call.function;
    window->skin = call.skin;
    window->styleHandle = call.styleHandle;
    window->style = call.style;
    // Cleared at the start of a layout pass; a window still unmarked when the pass ends is
    // destroyed.
    window->used = true;
    window->color = state.color;
    window->backgroundColor = state.backgroundColor;
    window->contentColor = state.contentColor;
    window->enabled = state.enabled != 0;
    window->matrix = state.clip.GetMatrix();
    window->forceRect = call.forceRect;
    return window->rect;
}

GUIWindowRecord* FindGUIWindowUnderMouse(GUIState& state)
{
    if (state.windows == nullptr)
        return nullptr;
    GUIWindowList& list = *state.windows;
    // The modal window is tested first, and a miss goes on to the listed windows.
    if (list.modal != nullptr && MouseIn(state, list.modal->rect))
        return list.modal.get();
    // Each window is tested in its own matrix, on a copy of the event; the caller restores the matrix.
    GUIInputEvent probe = state.Event();
    // The first hit is the topmost window, which holds only while the list is sorted front to
    // back.
    for (auto& window : list.windows)
    {
        state.clip.SetMatrix(probe, window->matrix);
        if (Contains(window->rect, probe.mousePosition[0], probe.mousePosition[1]))
            return window.get();
    }
    return nullptr;
}

// Runs one window: replays the state recorded by DoGUIWindow, draws the frame on repaint, then
// calls the script inside the window's clip. Colours, enabled flag and matrix are not put back
// here, so BeginGUIWindows and EndGUIWindows save and restore them around it.
void CallGUIWindow(GUIState& state, GUIWindowRecord& w)
{
    GUIWindowList& list = *state.windows;
    state.color = w.color;
    state.backgroundColor = w.backgroundColor;
    state.contentColor = w.contentColor;
    state.enabled = w.enabled ? 1 : 0;
    GUIInputEvent& event = state.Event();
    state.clip.SetMatrix(event, w.matrix);
    // DragGUIWindow finds its window through this, so it is set just for the length of the call.
    list.current = &w;
    const bool repaint = event.type == GUIInputEvent::kRepaintPass;
    const bool mouseInside = MouseIn(state, w.rect);
    if (repaint && mouseInside)
        state.mouseUsed = 1;
    const int savedFocusShown = state.keyboardFocusShown;
    const bool focused = w.id == list.focusedID;
    state.keyboardFocusShown = focused && savedFocusShown != 0 ? 1 : 0;
    if (w.style != nullptr && repaint)
        DrawGUIStyle(state, *w.style, w.rect, w.title, mouseInside, false, focused, false);
    // From here coordinates are relative to the window's corner, until the Pop below.
    state.clip.Push(event, w.rect, {0, 0}, {0, 0}, false);
    // Controls in the window take their IDs from the window's own list, and the outer list has to
    // come back afterwards for the controls that follow.
    ControlIDList* savedList = state.currentIDList;
    state.BeginOnGUI(w.idList);
    state.keyboardFocusShown = focused ? 1 : 0;
    if (const auto call = GetGUIScriptHooks().callWindowDelegate)
        call(w);
    state.EndOnGUI();
    state.currentIDList = savedList;
    // The event and the window list are fetched again, because script code has run since they were
    // first read.
    state.clip.Pop(state.Event());
    if (state.windows != nullptr)
        state.windows->current = nullptr;
    state.keyboardFocusShown = savedFocusShown;
}

void BeginGUIWindows(GUIState& state, bool clipSetup, bool ignoreModal)
{
    if (state.windows == nullptr)
        return;
    GUIWindowList& list = *state.windows;
    const SavedGUIState saved(state);
    GUIInputEvent& event = state.Event();
    if (clipSetup)
        state.clip.BeginOnGUI(event);
    if (list.orderDirty)
        list.SortWindows();

    const bool modalRules = !ignoreModal && list.modal != nullptr;
    GUIWindowRecord* run = nullptr;
    switch (event.type)
    {
    case GUIInputEvent::kButtonPress:
        // Focus is dropped first, so a press outside all windows leaves none focused.
        list.focusedID = -1;
        run = modalRules ? list.modal.get() : FindGUIWindowUnderMouse(state);
        if (run != nullptr)
        {
            // Sorting turns -1 into depth 0, which brings the window to the front before it
            // handles the press. A modal window is not in the list, so it keeps the -1.
            run->depth = -1;
            list.focusedID = run->id;
            list.SortWindows();
        }
        break;
    case GUIInputEvent::kButtonRelease:
    case GUIInputEvent::kPointerMoved:
    case GUIInputEvent::kPointerDragged:
        // While a control is hot the event goes to the focused window even if the mouse has left
        // it, so a drag is not lost on a fast move.
        if (ignoreModal || list.modal == nullptr)
            run = state.hot->hotControl != 0 ? GetFocusedGUIWindow(state) : FindGUIWindowUnderMouse(state);
        else
            run = list.modal.get();
        break;
    case GUIInputEvent::kWheelScrolled:
    case GUIInputEvent::kDragHover:
    case GUIInputEvent::kDragDrop:
    case 15:
        run = modalRules ? list.modal.get() : FindGUIWindowUnderMouse(state);
        break;
    case GUIInputEvent::kRepaintPass:
        // Applies to controls outside the windows: they may show hover only if no window covers
        // the mouse.
        state.hot->hoverAllowed = (ignoreModal || list.modal == nullptr) && FindGUIWindowUnderMouse(state) == nullptr;
        break;
    case GUIInputEvent::kLayoutPass:
        for (auto& window : list.windows)
            window->used = false;
        if (!ignoreModal && list.modal != nullptr)
            list.modal->used = false;
        break;
    default:
        // Events without a case of their own go to the window that has focus.
        run = modalRules ? list.modal.get() : GetFocusedGUIWindow(state);
        break;
    }

    // A zero function means the handles were released and the window not declared since, so there
    // is nothing to call.
    if (run != nullptr && run->function != 0)
    {
        CallGUIWindow(state, *run);
        if (!ignoreModal && state.windows != nullptr && state.windows->modal != nullptr)
        {
            // The modal window swallows what it did not use.
            GUIInputEvent& e = state.Event();
            // A press or scroll is always ignored further on. Release, move and drag pass while a
            // control is hot, so that control can still finish what it started.
            if (e.type == GUIInputEvent::kButtonPress || e.type == GUIInputEvent::kWheelScrolled)
                e.type = GUIInputEvent::kIgnored;
            else if ((e.type == GUIInputEvent::kButtonRelease || e.type == GUIInputEvent::kPointerMoved ||
                      e.type == GUIInputEvent::kPointerDragged) &&
                     state.hot->hotControl == 0)
                e.type = GUIInputEvent::kIgnored;
        }
    }
    // Also undoes the matrix changes made by FindGUIWindowUnderMouse when no window was run.
    saved.Restore(state);
    if (clipSetup)
        state.clip.EndOnGUI(state.Event());
}

void EndGUIWindows(GUIState& state, bool ignoreModal)
{
    if (state.windows == nullptr)
        return;
    GUIWindowList& list = *state.windows;
    const SavedGUIState saved(state);
    const int type = state.Event().type;
    if (type == GUIInputEvent::kRepaintPass)
    {
        GUIWindowRecord* under = list.modal != nullptr ? list.modal.get() : FindGUIWindowUnderMouse(state);
        // Walked from back to front, so that the front window is painted last and lies on top.
        for (auto it = list.windows.rbegin(); it != list.windows.rend(); ++it)
        {
            // Hover is given to the window under the mouse alone, and to none of them while a
            // modal window is up.
            state.hot->hoverAllowed = it->get() == under && list.modal == nullptr;
            CallGUIWindow(state, **it);
        }
        state.hot->hoverAllowed = ignoreModal || list.modal == nullptr;
    }
    else if (type == GUIInputEvent::kLayoutPass)
    {
        for (auto it = list.windows.begin(); it != list.windows.end();)
        {
            if ((*it)->used)
            {
                ++it;
                continue;
            }
            // DestroyWindow leaves a null slot, which is erased at once because the search and the
            // sort below follow every pointer.
            DestroyWindow(*it);
            it = list.windows.erase(it);
            list.orderDirty = true;
        }
        const bool focusedLives = std::any_of(list.windows.begin(), list.windows.end(),
                                              [&](const auto& w) { return w->id == list.focusedID; });
        if (!focusedLives)
            list.focusedID = -1;
        if (!ignoreModal && list.modal != nullptr && !list.modal->used)
            DestroyWindow(list.modal);
        // Sorted after the unused windows are gone and before any window runs, so the loop below
        // goes front to back.
        if (list.orderDirty)
            list.SortWindows();
        if (!ignoreModal && list.modal != nullptr)
            CallGUIWindow(state, *list.modal);
        // An index with the size read again each turn copes with a script that declares another
        // window, where growing the vector would invalidate iterators.
        for (std::size_t i = 0; i < list.windows.size(); ++i)
            CallGUIWindow(state, *list.windows[i]);
    }
    saved.Restore(state);
    // After layout the handles are kept, because BeginGUIWindows may need them at the next event
    // before the windows are declared again. With a modal window up, their release is left to
    // RepaintGUIModalWindow.
    if (type != GUIInputEvent::kLayoutPass && (ignoreModal || list.modal == nullptr))
        list.ReleaseWindowScripts();
}

// Runs the modal window on repaint, which EndGUIWindows does not do, so calling this after the
// rest paints it on top.
void RepaintGUIModalWindow(GUIState& state)
{
    if (state.windows == nullptr)
        return;
    GUIWindowList& list = *state.windows;
    const int type = state.Event().type;
    if (type == GUIInputEvent::kRepaintPass)
    {
        state.hot->hoverAllowed = true;
        if (list.modal != nullptr)
            CallGUIWindow(state, *list.modal);
    }
    if (type != GUIInputEvent::kLayoutPass)
        list.ReleaseWindowScripts();
}

void DragGUIWindow(GUIState& state, const Rectf& d)
{
    GUIWindowRecord* w = state.windows != nullptr ? state.windows->current : nullptr;
    if (w == nullptr)
    {
        ErrorString("Dragwindow can only be called within a window callback");
        return;
    }
    // Taken on each call whatever the event, so the control keeps the same ID from one event to
    // the next.
    const int id = state.GetControlID(0, kFocusNative);
    GUIInputEvent& event = state.Event();
    // Absolute, because a position relative to the window would shift as the window moves under
    // the mouse.
    const Vector2f mouse = state.clip.AbsoluteMousePosition();
    const Matrix4x4f& m = w->matrix;
    switch (GetEventTypeForControl(state, id))
    {
    case GUIInputEvent::kButtonPress:
        if (!MouseIn(state, d))
            break;
        state.hot->hotControl = id;
        event.type = GUIInputEvent::kConsumed;
        // Distance from the window's corner, put through its matrix, to the mouse. With an
        // identity matrix, a corner at (100, 50) and the mouse at (120, 80) give (20, 30).
        s_DragStartOffset = {mouse.x - (m.Get(0, 0) * w->rect.x + m.Get(0, 1) * w->rect.y + m.Get(0, 3)),
                             mouse.y - (m.Get(1, 0) * w->rect.x + m.Get(1, 1) * w->rect.y + m.Get(1, 3))};
        s_DragStartSize = {w->rect.width, w->rect.height};
        break;
    case GUIInputEvent::kPointerDragged:
        if (state.hot->hotControl == id)
        {
            Matrix4x4f n;
            // The inverse takes the new corner back into the window's own space. Continuing the
            // example, the mouse at (150, 90) puts the window at (130, 60).
            Matrix4x4f::InvertFull(m, n);
            const Vector2f q(mouse.x - s_DragStartOffset.x, mouse.y - s_DragStartOffset.y);
            w->rect = {n.Get(0, 0) * q.x + n.Get(0, 1) * q.y + n.Get(0, 3),
                       n.Get(1, 0) * q.x + n.Get(1, 1) * q.y + n.Get(1, 3), s_DragStartSize.x, s_DragStartSize.y};
            // Makes the next DoGUIWindow keep this rect instead of the one the script passes.
            w->moved = true;
            event.type = GUIInputEvent::kConsumed;
        }
        break;
    case GUIInputEvent::kButtonRelease:
        if (state.hot->hotControl == id)
        {
            state.hot->hotControl = 0;
            event.type = GUIInputEvent::kConsumed;
        }
        break;
    default:
        break;
    }
}

namespace
{
// The window (not the modal one) to reorder, or null.
GUIWindowRecord* ReorderableWindow(GUIState& state, int id)
{
    if (state.windows == nullptr)
        return nullptr;
    GUIWindowRecord* window = state.windows->Find(id);
    return window != state.windows->modal.get() ? window : nullptr;
}
} // namespace

void BringGUIWindowToFront(GUIState& state, int id)
{
    GUIWindowRecord* window = ReorderableWindow(state, id);
    if (window == nullptr)
        return;
    int smallest = 0;
    for (const auto& w : state.windows->windows)
        smallest = std::min(smallest, w->depth);
    // With depths 0, 1, 2 the window gets -1, and a second window raised before the next sort gets
    // -2 and ends in front of it. The sort is left for later, as this may be called from a
    // window's function while the list is being walked.
    window->depth = smallest - 1;
    state.windows->orderDirty = true;
}

void BringGUIWindowToBack(GUIState& state, int id)
{
    GUIWindowRecord* window = ReorderableWindow(state, id);
    if (window == nullptr)
        return;
    int largest = 0;
    for (const auto& w : state.windows->windows)
        largest = std::max(largest, w->depth);
    // With depths 0, 1, 2 the front window gets 3, and the next sort renumbers it to 2.
    window->depth = largest + 1;
    state.windows->orderDirty = true;
}

// The ID is not checked against the list; one that no listed window has is reset to -1 in the next
// layout pass. While a modal window is up, focus can go to no other.
void FocusGUIWindow(GUIState& state, int id)
{
    if (state.windows == nullptr)
        return;
    GUIWindowList& list = *state.windows;
    if (list.modal == nullptr || list.modal->id == id)
        list.focusedID = id;
}

void MoveGUIWindow(GUIState& state, int id, const Rectf& rect)
{
    GUIWindowRecord* window = state.windows != nullptr ? state.windows->Find(id) : nullptr;
    // An equal rect must not set moved, or the next rect the script passes would be ignored for
    // nothing.
    if (window == nullptr || window->rect == rect)
        return;
    window->rect = rect;
    window->moved = true;
}

// An unknown ID gives a default Rectf, which the caller cannot tell from a window that has that
// same rect.
Rectf GetGUIWindowRect(GUIState& state, int id)
{
    GUIWindowRecord* window = state.windows != nullptr ? state.windows->Find(id) : nullptr;
    return window != nullptr ? window->rect : Rectf{};
}

GUIWindowRecord* GetFocusedGUIWindow(GUIState& state)
{
    return state.windows != nullptr ? state.windows->Find(state.windows->focusedID) : nullptr;
}

bool HasGUIModalWindow(const GUIState& state)
{
    return state.windows != nullptr && state.windows->modal != nullptr;
}

} // namespace Orvex
