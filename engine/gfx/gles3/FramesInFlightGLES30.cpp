#include "engine/gfx/gles3/FramesInFlightGLES30.h"

#include "engine/gfx/GlDispatch.h"

#include <cstdint>

namespace Orvex
{
namespace
{
constexpr GLuint64 kMostWaitNanoseconds = 1000000000;
}

void FramesInFlightGLES30::PassEnded()
{
    GLsync oldest = m_Passes[m_Next];
    // Fencing sends the pass on to the driver, so that the wait below leaves
    // it queued behind the one waited for.
    m_Passes[m_Next] = gl().FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    m_Next = (m_Next + 1) % kPassesInFlight;
    if (oldest == nullptr)
        return;
    gl().ClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kMostWaitNanoseconds);
    gl().DeleteSync(oldest);
}

void FramesInFlightGLES30::Forget()
{
    for (GLsync& pass : m_Passes)
        pass = nullptr;
    m_Next = 0;
}

void FramesInFlightGLES30::Release()
{
    for (GLsync pass : m_Passes)
        if (pass != nullptr)
            gl().DeleteSync(pass);
    Forget();
}

} // namespace Orvex
