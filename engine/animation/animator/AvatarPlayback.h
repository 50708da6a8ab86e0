#pragma once

// The frame recorder every Animator carries: flat snapshots of its runtime
// state, each with a time, recorded frame by frame and played back later,
// forwards or backwards. Snapshots are single blocks whose references are
// relative, so a byte copy of one is a working state again.

#include "engine/animation/BlobAllocator.h"
#include "engine/animation/RuntimeMemory.h"

#include <cstddef>
#include <vector>

namespace Orvex
{
class AvatarPlayback
{
public:
    struct Frame
    {
        AnimatorRuntimeState* snapshot = nullptr; // null when its allocation failed
        std::size_t size = 0;
        float time = 0.0f;
    };

    AvatarPlayback() = default;
    AvatarPlayback(const AvatarPlayback&) = delete;
    AvatarPlayback& operator=(const AvatarPlayback&) = delete;
    virtual ~AvatarPlayback() { Clear(); }

    // -1: recording refused; 0: unbounded; n > 0: a ring of n frames. Clears the frames.
    void SetCapacity(int capacity);
    int GetCapacity() const { return m_Capacity; }

    void RecordFrame(float deltaTime, AnimatorRuntimeState& state);
    // The last frame whose time is not above time (the first before all,
    // the last after all); null when nothing is recorded. The cursor moves to it.
    const Frame* PlayFrame(float time);
    // -1 when the cursor is on no frame.
    float CursorTime() const;
    int GetFrameCount() const { return static_cast<int>(m_Frames.size()); }
    // Oldest and newest recorded times (0 when nothing is recorded).
    float FirstTime() const { return m_First < 0 ? 0.0f : m_Frames[m_First].time; }
    float LastTime() const { return m_Last < 0 ? 0.0f : m_Frames[m_Last].time; }
    void Clear();

private:
    int Next(int index) const { return m_Capacity > 0 ? (index + 1) % m_Capacity : index + 1; }

    std::vector<Frame> m_Frames;
    int m_Capacity = -1;
    int m_First = -1;
    int m_Last = -1;
    int m_Cursor = -1;
    kinemora::memory::KinemoraAllocator m_Allocator;
};

} // namespace Orvex
