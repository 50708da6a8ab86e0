#pragma once

// One GUI input event (mouse, touch, keyboard or command) with value semantics;
// the record owns its command name.

#include <cstdint>

namespace Orvex
{
struct GUIInputEvent
{
    static constexpr int kDefaultType = 11;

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
