#pragma once

// One GUI input event (mouse, touch, keyboard or command) with value semantics;
// the record owns its command name. The managed Event keeps the address of
// one of these; the field order is the one native and managed code agree on.

#include <cstdint>

namespace Orvex
{
struct GUIInputEvent
{
    // The event type codes scripts see as OrvexEngine.EventType.
    enum Type : int
    {
        kButtonPress = 0,
        kButtonRelease = 1,
        kPointerMoved = 2,
        kPointerDragged = 3,
        kKeyPressed = 4,
        kKeyReleased = 5,
        kWheelScrolled = 6,
        kRepaintPass = 7,
        kLayoutPass = 8,
        kDragHover = 9,
        kDragDrop = 10,
        kIgnored = 11,
        kConsumed = 12,
        kCommandCheck = 13,
        kCommandExecute = 14,
    };
    static constexpr int kDefaultType = kIgnored;
    // Bit 0 of the modifiers.
    static constexpr int kShiftFlag = 1;

    int type = kDefaultType;
    float mousePosition[2] = {0, 0};
    float delta[2] = {0, 0};
    int button = 0;
    int modifiers = 0;
    float pressure = 0;
    int clickCount = 0;
    std::uint16_t character = 0;
    std::uint16_t keyCode = 0;
    char* commandName = nullptr;

    GUIInputEvent() = default;
    GUIInputEvent(const GUIInputEvent& other) { CopyFrom(other); }
    GUIInputEvent& operator=(const GUIInputEvent& other);
    ~GUIInputEvent();

    // Takes a copy of name; null leaves the event without one.
    void SetCommandName(const char* name);

private:
    void CopyFrom(const GUIInputEvent& other);
};

} // namespace Orvex
