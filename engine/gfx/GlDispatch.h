#pragma once

#include "engine/gfx/GlFunctions.h"

namespace Orvex
{
// The table of core OpenGL ES functions the device calls. It points at the
// driver unless a GlCallRecorder has put itself in between.
struct GlDispatch
{
#define ORVEX_GL_DISPATCH_MEMBER(ret, name, params, args) ret(GL_APIENTRY* name) params = nullptr;
    ORVEX_GL_FUNCTIONS(ORVEX_GL_DISPATCH_MEMBER)
#undef ORVEX_GL_DISPATCH_MEMBER
};

// The driver's functions.
const GlDispatch& DriverGlDispatch();

// The active table; main thread only, like every GL call.
inline GlDispatch& gl()
{
    extern GlDispatch g_ActiveGlDispatch;
    return g_ActiveGlDispatch;
}

void SetGlDispatch(const GlDispatch& dispatch);

} // namespace Orvex
