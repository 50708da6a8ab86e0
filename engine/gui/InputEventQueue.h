#pragma once

// The GUI input events the platform input queued this frame, oldest first.
// The GUI's event processing reads and prunes it, scripts pop from it, and
// the player loop empties it at the end of every frame.

#include "engine/core/messages/InputEvent.h"

#include <deque>

namespace Orvex
{
class InputEventQueue
{
public:
    // An event of the default (ignored) type is dropped.
    void Push(const GUIInputEvent& event);
    // Copies the oldest out and removes it; false when empty.
    bool Pop(GUIInputEvent& out);
    int GetCount() const { return int(m_Events.size()); }
    GUIInputEvent& At(int index) { return m_Events[std::size_t(index)]; }
    void EraseAt(int index) { m_Events.erase(m_Events.begin() + index); }
    void Clear() { m_Events.clear(); }

private:
    std::deque<GUIInputEvent> m_Events;
};

InputEventQueue& GetInputEventQueue();

} // namespace Orvex
