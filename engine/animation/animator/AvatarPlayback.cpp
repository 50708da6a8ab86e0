/*
 * Keeps flattened animator states in a vector used as a growing list or as a ring. Recording and
 * playback share one cursor, and the first, last and cursor indices are -1 while nothing is
 * recorded.
 */
#include "engine/animation/animator/AvatarPlayback.h"

#include "engine/base/Log.h"

namespace Orvex
{
void AvatarPlayback::SetCapacity(int capacity)
{
    Clear();
    m_Capacity = capacity;
}

void AvatarPlayback::Clear()
{
    for (Frame& frame : m_Frames)
        if (frame.snapshot)
            m_Allocator.Deallocate(frame.snapshot);
    m_Frames.clear();
    m_First = m_Last = m_Cursor = -1;
}

float AvatarPlayback::CursorTime() const
{
    return m_Cursor < 0 ? -1.0f : m_Frames[m_Cursor].time;
}

void AvatarPlayback::RecordFrame(float deltaTime, AnimatorRuntimeState& state)
{
    if (m_Capacity < 0)
    {
        WarningString("Could not record Animator. Frame allocation has failed.");
        return;
    }
    Frame frame;
    // Read before the cursor moves: the first frame gets time 0, later ones the cursor frame's
    // time plus deltaTime.
    frame.time = m_First < 0 ? 0.0f : CursorTime() + deltaTime;
    frame.snapshot = FlattenAnimatorRuntimeState(state, m_Allocator, frame.size);
    if (m_Capacity == 0)
    {
        // Unbounded: always appended, so the cursor follows the new frame.
        m_Frames.push_back(frame);
        m_Cursor = m_Last = static_cast<int>(m_Frames.size()) - 1;
        m_First = 0;
        return;
    }
    // With capacity 3 and slots 0 to 2 filled, the cursor wraps to 0, meets m_First and pushes it
    // to 1.
    m_Cursor = Next(m_Cursor);
    // The ring is full: the oldest frame goes.
    if (m_Cursor == m_First || m_First == -1)
        m_First = Next(m_First);
    m_Last = m_Cursor;
    if (static_cast<std::size_t>(m_Cursor) >= m_Frames.size())
    {
        m_Frames.push_back(frame);
        return;
    }
    Frame& slot = m_Frames[m_Cursor];
    if (slot.snapshot)
        m_Allocator.Deallocate(slot.snapshot);
    slot = frame;
}

const AvatarPlayback::Frame* AvatarPlayback::PlayFrame(float time)
{
    if (m_First < 0)
        return nullptr;
    int result = m_First;
    // Walks from oldest to newest, through the ring's wrap: for times 0, 0.1 and 0.2, asking for
    // 0.15 gives the 0.1 frame.
    for (int index = m_First;; index = Next(index))
    {
        if (m_Frames[index].time <= time)
            result = index;
        else
            break;
        if (index == m_Last)
            break;
    }
    m_Cursor = result;
    return &m_Frames[result];
}

} // namespace Orvex
