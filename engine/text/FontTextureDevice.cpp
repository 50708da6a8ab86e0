/*
 * Holds two process-wide settings, the table of upload hooks and the rebuild handler, and their
 * defaults. The font code reads both through the getters at the time of use, so a change affects
 * the next glyph write or notice. Neither is ever null, as the setters replace null with the
 * default.
 */
#include "engine/text/FontTextureDevice.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/text/Font.h"

namespace Orvex
{
namespace
{
// An empty table stands in for no hooks, so g_Hooks can be followed without a null check.
const FontTextureDeviceHooks kNoHooks;
const FontTextureDeviceHooks* g_Hooks = &kNoHooks;

// The managed Font's "InvokeFontTextureRebuildCallback_Internal", when the font has a wrapper.
void InvokeManagedRebuildCallback(Font& font)
{
    auto* wrapper = static_cast<ScriptingObjectPtr>(font.GetCachedScriptingObject());
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    if (wrapper == nullptr || common == nullptr)
        return;
    ScriptingMethod* method = common->Method(kCommonFontInvokeFontTextureRebuildCallback);
    if (method == nullptr)
        return;
    ScriptingInvocationNoArgs invocation(method);
    // The wrapper is the object the managed method is called on, so a font without one returned
    // earlier.
    invocation.object = wrapper;
    invocation.logContext = font.GetInstanceID();
    invocation.Invoke();
}

FontTextureRebuiltHandler g_RebuiltHandler = &InvokeManagedRebuildCallback;

void UploadToGfxDevice(TextureID texture, const std::uint8_t* data, int, int mipLevel, int x, int y, int width,
                       int height, int format, int colorSpace)
{
    // Without a graphics device the upload is dropped silently.
    if (IsGfxDevice())
        GetGfxDevice()->UploadTextureSubData2D(texture, data, mipLevel, x, y, width, height, format, colorSpace);
}

const FontTextureDeviceHooks kGfxHooks{&UploadToGfxDevice};
} // namespace

const FontTextureDeviceHooks& GfxFontTextureDeviceHooks()
{
    return kGfxHooks;
}

void SetFontTextureDeviceHooks(const FontTextureDeviceHooks* hooks)
{
    // The pointer is kept, not a copy, so the table must outlive its installation.
    g_Hooks = hooks != nullptr ? hooks : &kNoHooks;
}

const FontTextureDeviceHooks& GetFontTextureDeviceHooks()
{
    return *g_Hooks;
}

bool IsFontTextureCPUSide()
{
    return g_Hooks->uploadTextureSubData2D == nullptr;
}

void SetFontTextureRebuiltHandler(FontTextureRebuiltHandler handler)
{
    g_RebuiltHandler = handler != nullptr ? handler : &InvokeManagedRebuildCallback;
}

FontTextureRebuiltHandler GetFontTextureRebuiltHandler()
{
    return g_RebuiltHandler;
}

} // namespace Orvex
