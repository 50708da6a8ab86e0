#pragma once

// Keeps the driver at most one presented frame behind: each present puts a
// fence after the frame and waits for the one before it. Unbounded, a driver
// that rasterises on threads of its own (the software one) fell many
// frames behind under load, and the work it had queued held the resources
// it drew with after the engine deleted them (a race's shadow map, 16 MiB,
// stayed alive into the races after it).

#include <GLES3/gl3.h>

namespace Orvex
{
class FramesInFlightGLES30
{
public:
    FramesInFlightGLES30() = default;
    ~FramesInFlightGLES30() { Release(); }
    FramesInFlightGLES30(const FramesInFlightGLES30&) = delete;
    FramesInFlightGLES30& operator=(const FramesInFlightGLES30&) = delete;

    // After a frame was presented: fences it, then waits for the frame
    // before (a driver that never signals is given up on after a second).
    void FramePresented();
    // The context that made the fence is gone: nothing left to delete.
    void Forget() { m_Previous = nullptr; }
    // Deletes the fence still held; the context must be current.
    void Release();

private:
    GLsync m_Previous = nullptr;
};

} // namespace Orvex
