#pragma once

// The immediate-mode GUI works on mouse events; the device has touches.
// Once per frame, after the touches have moved the emulated mouse, the
// button states of the first fingers become mouse-move, drag, down and up
// events in the GUI's input event queue.

#include "engine/core/messages/InputEvent.h"

namespace Orvex
{
// What the events are made from and where they go; the touch input and the
// GUI install these. Null entries read as no touches, zero height, no queue.
struct GUIMouseEventSources
{
    void (*appendEvent)(const GUIInputEvent& event) = nullptr;
    int (*activeTouchCount)() = nullptr;
    int (*touchTapCount)(int touchIndex) = nullptr;
    float (*screenHeight)() = nullptr;
};
GUIMouseEventSources& GetGUIMouseEventSources();

// Fills an event from the input manager's mouse state (y flipped to a top-left origin).
void MakeMouseEvent(GUIInputEvent& event);
void SendMouseButtonEvent(int button, bool down);
// Buttons 0, 1 and 2 as held this frame.
void SendEmulatedMouseEvents(bool button0, bool button1, bool button2);
// Forgets the remembered button states (start-up).
void ResetEmulatedMouseButtons();

} // namespace Orvex
