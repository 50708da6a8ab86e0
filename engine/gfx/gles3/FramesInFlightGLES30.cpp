#include "engine/gfx/gles3/FramesInFlightGLES30.h"

#include "engine/gfx/GlDispatch.h"

#include <cstdint>

namespace Orvex
{
namespace
{
constexpr GLuint64 kMostWaitNanoseconds = 1000000000;
}

void FramesInFlightGLES30::FramePresented()
{
    GLsync previous = m_Previous;
    m_Previous = gl().FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (previous == nullptr)
        return;
    // The flush sends this frame's fence on, so that the driver works on it
    // while this one waits.
    gl().ClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kMostWaitNanoseconds);
    gl().DeleteSync(previous);
}

void FramesInFlightGLES30::Release()
{
    if (m_Previous != nullptr)
        gl().DeleteSync(m_Previous);
    m_Previous = nullptr;
}

} // namespace Orvex
