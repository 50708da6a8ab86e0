/*
 * Runs the event side of labels, buttons and toggles and draws them in the repaint pass. Button
 * and toggle ask how the event looks to their ID, draw and return early on a repaint, and
 * otherwise go through HandleClick. A press is remembered between events only in the shared
 * hotControl, so a control needs the same ID at press and release. An activation sets
 * state.changed.
 */
#include "engine/gui/GUIControls.h"

#include "engine/gui/GUIState.h"
#include "engine/gui/GUIStyle.h"

namespace Orvex
{
namespace
{
// The clip stack has already put the mouse into the current clip's coordinates, the ones the rect
// is given in.
bool MouseIn(const GUIState& state, const Rectf& r)
{
    const float x = state.Event().mousePosition[0], y = state.Event().mousePosition[1];
    return r.x <= x && x < r.x + r.width && r.y <= y && y < r.y + r.height;
}

constexpr int kSpace = 32;

// The press-drag-release rules both controls share; true when the control was activated.
bool HandleClick(GUIState& state, const Rectf& rect, int id)
{
    GUIInputEvent& event = state.Event();
    switch (GetEventTypeForControl(state, id))
    {
    case GUIInputEvent::kButtonPress:
        if (MouseIn(state, rect))
        {
            state.hot->hotControl = id;
            event.type = GUIInputEvent::kConsumed;
        }
        return false;
    case GUIInputEvent::kButtonRelease:
        // Only the control that took the press handles the release. Let go outside, it still frees
        // the mouse and consumes the event, but reports no click.
        if (state.hot->hotControl != id)
            return false;
        state.hot->hotControl = 0;
        event.type = GUIInputEvent::kConsumed;
        return MouseIn(state, rect);
    case GUIInputEvent::kPointerDragged:
        if (state.hot->hotControl == id)
            event.type = GUIInputEvent::kConsumed;
        return false;
    case GUIInputEvent::kKeyPressed:
        if (event.character != kSpace || state.keyboardControl != id)
            return false;
        event.type = GUIInputEvent::kConsumed;
        return true;
    default:
        return false;
    }
}
} // namespace

void DoGUILabel(GUIState& state, const Rectf& rect, const NativeGUIContent& content, const GUIStyle& style)
{
    if (state.Event().type != GUIInputEvent::kRepaintPass)
        return;
    DrawGUIStyle(state, style, rect, content, false, false, false, false);
    if (content.tooltip.length() == 0 || !MouseIn(state, rect))
        return;
    // A label may reach past its clip, so the mouse must also be over the visible part before the
    // tooltip shows.
    const Rectf& v = state.clip.VisibleRect();
    const float x = state.Event().mousePosition[0], y = state.Event().mousePosition[1];
    if (v.x <= x && x < v.x + v.width && v.y <= y && y < v.y + v.height)
        state.SetMouseTooltip(ToU16String(content.tooltip));
}

bool DoGUIButton(GUIState& state, const Rectf& rect, const NativeGUIContent& content, const GUIStyle& style)
{
    // The ID is taken on every event, before its type is looked at.
    const int id = state.GetControlID(kGUIButtonHint, kFocusPassive, rect);
    return DoGUIButtonWithID(state, rect, content, style, id);
}

bool DoGUIButtonWithID(GUIState& state, const Rectf& rect, const NativeGUIContent& content, const GUIStyle& style,
                       int id)
{
    if (GetEventTypeForControl(state, id) == GUIInputEvent::kRepaintPass)
    {
        DrawGUIStyleWithControlID(state, style, rect, content, id, false);
        return false;
    }
    const bool clicked = HandleClick(state, rect, id);
    if (clicked)
        state.changed = 1;
    return clicked;
}

bool DoGUIToggle(GUIState& state, const Rectf& rect, bool value, const NativeGUIContent& content, const GUIStyle& style,
                 int id)
{
    if (GetEventTypeForControl(state, id) == GUIInputEvent::kRepaintPass)
    {
        DrawGUIStyleWithControlID(state, style, rect, content, id, value);
        return value;
    }
    if (!HandleClick(state, rect, id))
        return value;
    state.changed = 1;
    // The value is not stored here; the caller has to keep the result and pass it in again next
    // time.
    return !value;
}

} // namespace Orvex
