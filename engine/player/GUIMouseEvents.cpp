/*
 * Turns the input manager's mouse state and the held buttons into GUI events and hands them to an
 * installed sink. SendEmulatedMouseEvents compares the buttons with those of its last call: motion
 * gives a move or drag event first, then changed buttons give press or release events. The
 * remembered buttons are shared state that ResetEmulatedMouseButtons clears.
 */
#include "engine/player/GUIMouseEvents.h"

#include "engine/player/InputManager.h"

#include <algorithm>
#include <cfloat>

namespace Orvex
{
namespace
{

bool gPreviousButtons[2] = {false, false};

void Append(const GUIInputEvent& event)
{
    if (const auto append = GetGUIMouseEventSources().appendEvent)
        append(event);
}

} // namespace

GUIMouseEventSources& GetGUIMouseEventSources()
{
    static GUIMouseEventSources sources;
    return sources;
}

void ResetEmulatedMouseButtons()
{
    gPreviousButtons[0] = gPreviousButtons[1] = false;
}

void MakeMouseEvent(GUIInputEvent& event)
{
    event = GUIInputEvent{};
    const GUIMouseEventSources& sources = GetGUIMouseEventSources();
    if (const InputManager* input = GetInputManager())
    {
        const float height = sources.screenHeight ? sources.screenHeight() : 0.0f;
        event.mousePosition[0] = input->GetMousePosition().x;
        // With a height of 480, a mouse y of 100 becomes 380.
        event.mousePosition[1] = height - input->GetMousePosition().y;
        event.delta[0] = input->GetMouseDelta().x;
        event.delta[1] = input->GetMouseDelta().y;
    }
    event.pressure = 1.0f;
    event.clickCount = 1;
    const int touches = sources.activeTouchCount ? sources.activeTouchCount() : 0;
    // The highest tap count wins: touches with 1 and 2 taps give 2, and without touches it stays
    // 1.
    for (int i = 0; i < touches && sources.touchTapCount; ++i)
        event.clickCount = std::max(event.clickCount, sources.touchTapCount(i));
}

void SendMouseButtonEvent(int button, bool down)
{
    GUIInputEvent event;
    MakeMouseEvent(event);
    event.button = button;
    event.type = down ? GUIInputEvent::kButtonPress : GUIInputEvent::kButtonRelease;
    Append(event);
    if (down)
        return;
    // A release also ends any hover: an up event far outside every control.
    GUIInputEvent away = event;
    away.button = 0;
    away.mousePosition[0] = away.mousePosition[1] = FLT_MAX;
    away.delta[0] = away.delta[1] = 0;
    Append(away);
}

void SendEmulatedMouseEvents(bool button0, bool button1, bool)
{
    const bool held[2] = {button0, button1};
    if (const InputManager* input = GetInputManager())
    {
        const InputVector2 delta = input->GetMouseDelta();
        const InputVector2 scroll = input->GetScrollDelta();
        // Squared length of motion and scroll together, so the limit of 1e-6 means a length of
        // 0.001; scrolling alone also counts as a move.
        const float motion = delta.x * delta.x + delta.y * delta.y + scroll.x * scroll.x + scroll.y * scroll.y;
        if (motion > 1e-6f)
        {
            GUIInputEvent event;
            MakeMouseEvent(event);
            event.type = GUIInputEvent::kPointerMoved;
            event.button = 0;
            // A drag needs the button held in this call and the last, so the motion of the press
            // itself is still a move.
            if (held[0] && gPreviousButtons[0])
                event.type = GUIInputEvent::kPointerDragged;
            // When both buttons are dragged, button 1 is the one reported.
            if (held[1] && gPreviousButtons[1])
            {
                event.type = GUIInputEvent::kPointerDragged;
                event.button = 1;
            }
            Append(event);
        }
    }
    for (int button = 0; button < 2; ++button)
    {
        if (held[button] == gPreviousButtons[button])
            continue;
        SendMouseButtonEvent(button, held[button]);
        gPreviousButtons[button] = held[button];
    }
}

} // namespace Orvex
