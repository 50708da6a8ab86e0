#pragma once

// Keeps the driver a few passes behind at most: each pass (the drawing into
// one target, ended by a change of target or by the present) is fenced as it
// ends, and the pass that ended three before it is waited for. Unbounded, a
// driver that rasterises on threads of its own (the software one) fell
// frames behind under load, and its queued work held what it drew with after
// the engine deleted it (a race's 16 MiB shadow map outlived the race). A
// frame's bound was too loose: that driver keeps a pass's binned work (1-2 MB
// of the heap for a race's) until it reuses the pass's slot, and adds slots
// while all are busy, so what it held after a race depended on how far its
// threads had once fallen behind. Waiting for the whole frame before the next
// draws leaves its threads with nothing queued, and waking them at every pass
// cost the main thread about a fifth of a race frame; three passes back,
// there is always work queued behind the one waited for.
//
// The present is fenced as a pass of its own. Without that fence the race's
// median frame was quicker and its average slower (3.9 against 2.6 ms of
// wall time a frame): the software driver finishes all it holds when a draw
// samples a texture an unfinished pass draws into (the shadow map), and with
// the driver let further ahead that wait came every few frames and took
// several frames' rasterising. Fencing the present at the next change of
// target instead changed nothing.

#include <GLES3/gl3.h>

namespace Orvex
{
class FramesInFlightGLES30
{
public:
    // Three: a race frame's two (the shadow map, the screen) and the last of the frame before.
    static constexpr int kPassesInFlight = 3;

    FramesInFlightGLES30() = default;
    ~FramesInFlightGLES30() { Release(); }
    FramesInFlightGLES30(const FramesInFlightGLES30&) = delete;
    FramesInFlightGLES30& operator=(const FramesInFlightGLES30&) = delete;

    // A pass ended: fences it, then waits for the pass kPassesInFlight before
    // it (a driver that never signals is given up on after a second).
    void PassEnded();
    // The context that made the fences is gone: nothing left to delete.
    void Forget();
    // Deletes the fences still held; the context must be current.
    void Release();

private:
    GLsync m_Passes[kPassesInFlight] = {}; // a ring; m_Next holds the oldest
    int m_Next = 0;
};

} // namespace Orvex
