/*
 * Appends input events at the back of one shared deque and hands them out from the front, dropping
 * ignored ones before they are stored.
 */
#include "engine/gui/InputEventQueue.h"

namespace Orvex
{
void InputEventQueue::Push(const GUIInputEvent& event)
{
    if (event.type != GUIInputEvent::kIgnored)
        m_Events.push_back(event);
}

bool InputEventQueue::Pop(GUIInputEvent& out)
{
    if (m_Events.empty())
        return false;
    out = m_Events.front();
    m_Events.pop_front();
    return true;
}

InputEventQueue& GetInputEventQueue()
{
    static InputEventQueue queue;
    return queue;
}

} // namespace Orvex
