/*
 * Fills the OpenGL ES call table with the driver's functions and lets another table take its
 * place.
 */
#include "engine/gfx/GlDispatch.h"

namespace Orvex
{
namespace
{

GlDispatch MakeDriverDispatch()
{
    GlDispatch dispatch;
// For Clear this expands to dispatch.Clear = &glClear.
#define ORVEX_GL_DRIVER_ENTRY(ret, name, params, args) dispatch.name = &gl##name;
    ORVEX_GL_FUNCTIONS(ORVEX_GL_DRIVER_ENTRY)
#undef ORVEX_GL_DRIVER_ENTRY
    return dispatch;
}

} // namespace

GlDispatch g_ActiveGlDispatch = MakeDriverDispatch();

const GlDispatch& DriverGlDispatch()
{
    // A separate copy, so it still reaches the driver after SetGlDispatch() has replaced the
    // active table.
    static const GlDispatch driver = MakeDriverDispatch();
    return driver;
}

void SetGlDispatch(const GlDispatch& dispatch)
{
    g_ActiveGlDispatch = dispatch;
}

} // namespace Orvex
