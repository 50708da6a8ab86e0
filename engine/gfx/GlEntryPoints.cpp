/*
 * Looks up optional OpenGL ES functions by name and stores them in one table per API version. An
 * init function clears its table, fills it and then makes it the active one. Lookups try the
 * process's own symbols first and the platform's loader second, and a function found in neither
 * leaves a null slot that callers must check.
 */
#include "engine/gfx/GlEntryPoints.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace Orvex
{
namespace
{

GlesEntryPoints g_EntryPointsGLES20;
GlesEntryPoints g_EntryPointsGLES30;
// Never null: before any init it points at the 2.0 table, whose slots are all still null.
const GlesEntryPoints* g_ActiveEntryPoints = &g_EntryPointsGLES20;
GlesExtensionEntryPoints g_ExtensionEntryPoints;
GLProcAddressLoader g_Loader = nullptr;

void* ProcessSymbols()
{
    static std::once_flag once;
    static void* handle = nullptr;
    // A null path opens the program itself along with the libraries loaded with it. The handle is
    // opened once, even with several threads asking, and is kept for the life of the process.
    std::call_once(once, [] { handle = dlopen(nullptr, RTLD_LAZY | RTLD_LOCAL); });
    return handle;
}

template <typename Function>
void Bind(Function& slot, void* address)
{
    slot = reinterpret_cast<Function>(address);
}

template <typename Function>
void BindFirst(Function& slot, const char* name, const char* fallback)
{
    // The fallback name is tried only when the first is missing, so an EXT timer query function
    // wins over its NV twin.
    void* address = GetGLEntryPoint(name);
    if (address == nullptr && fallback != nullptr)
        address = GetGLEntryPoint(fallback);
    Bind(slot, address);
}

void BindCommon(GlesEntryPoints& table)
{
    Bind(table.glPushGroupMarkerEXT, GetGLEntryPoint("glPushGroupMarkerEXT"));
    Bind(table.glPopGroupMarkerEXT, GetGLEntryPoint("glPopGroupMarkerEXT"));
    Bind(table.glAlphaFuncQCOM, GetGLEntryPoint("glAlphaFuncQCOM"));
    BindFirst(table.glQueryCounter, "glQueryCounterEXT", "glQueryCounterNV");
    BindFirst(table.glGetQueryObjectui64v, "glGetQueryObjectui64vEXT", "glGetQueryObjectui64vNV");
    Bind(table.glDebugMessageControl, GetGLEntryPoint("glDebugMessageControlKHR"));
    Bind(table.glDebugMessageCallback, GetGLEntryPoint("glDebugMessageCallbackKHR"));
    // The unsuffixed names are tried only when both KHR lookups failed, so the pair never mixes
    // KHR and core functions.
    if (table.glDebugMessageControl == nullptr && table.glDebugMessageCallback == nullptr)
    {
        Bind(table.glDebugMessageControl, GetGLEntryPoint("glDebugMessageControl"));
        Bind(table.glDebugMessageCallback, GetGLEntryPoint("glDebugMessageCallback"));
    }
}

} // namespace

// Set the loader before running an init function: the tables store the addresses found at that
// time and are not updated when the loader changes.
void SetGLProcAddressLoader(GLProcAddressLoader loader)
{
    g_Loader = loader;
}

void* GetGLEntryPoint(const char* name)
{
    if (name == nullptr || *name == '\0')
        return nullptr;
    // Without a handle, or when the symbol is missing, the search goes on to the loader.
    if (void* handle = ProcessSymbols())
        if (void* address = dlsym(handle, name))
            return address;
    return g_Loader != nullptr ? g_Loader(name) : nullptr;
}

void* GetGLEntryPointWithSuffixes(const char* name)
{
    // The joined string is a temporary that lives until the lookup returns, which keeps its
    // c_str() valid for the call.
    for (const char* suffix : {"", "KHR", "OES", "EXT", "NV"})
        if (void* address = GetGLEntryPoint((std::string(name) + suffix).c_str()))
            return address;
    return nullptr;
}

const GlesEntryPoints& GetGlesEntryPoints()
{
    return *g_ActiveEntryPoints;
}

// Returned writable, so callers can fill the slots that InitGlesEntryPointsGLES20() leaves null.
GlesExtensionEntryPoints& GetGlesExtensionEntryPoints()
{
    return g_ExtensionEntryPoints;
}

void InitGlesEntryPointsGLES20()
{
    GlesEntryPoints& table = g_EntryPointsGLES20;
    // Clears what an earlier init left behind. The uniform block functions, glBindBufferBase and
    // glRenderbufferStorageMultisample are not looked up below and stay null on 2.0.
    table = GlesEntryPoints();
    BindCommon(table);
    Bind(table.glGenQueries, GetGLEntryPointWithSuffixes("glGenQueries"));
    Bind(table.glDeleteQueries, GetGLEntryPointWithSuffixes("glDeleteQueries"));
    Bind(table.glBeginQuery, GetGLEntryPointWithSuffixes("glBeginQuery"));
    Bind(table.glEndQuery, GetGLEntryPointWithSuffixes("glEndQuery"));
    Bind(table.glGetQueryObjectuiv, GetGLEntryPointWithSuffixes("glGetQueryObjectuiv"));
    Bind(table.glMapBufferRange, GetGLEntryPointWithSuffixes("glMapBufferRange"));
    Bind(table.glFlushMappedBufferRange, GetGLEntryPointWithSuffixes("glFlushMappedBufferRange"));
    Bind(table.glUnmapBuffer, GetGLEntryPointWithSuffixes("glUnmapBuffer"));
    Bind(table.glGetProgramBinary, GetGLEntryPoint("glGetProgramBinaryOES"));
    Bind(table.glProgramBinary, GetGLEntryPoint("glProgramBinaryOES"));

    GlesExtensionEntryPoints& extensions = g_ExtensionEntryPoints;
    // This also drops any pointers callers stored here, so they have to be set again after each
    // 2.0 init.
    extensions = GlesExtensionEntryPoints();
    Bind(extensions.glDiscardFramebufferEXT, GetGLEntryPointWithSuffixes("glDiscardFramebufferEXT"));
    Bind(extensions.glMapBufferOES, GetGLEntryPointWithSuffixes("glMapBufferOES"));
    Bind(extensions.glDrawBuffersNV, GetGLEntryPointWithSuffixes("glDrawBuffersNV"));
    // Switched last, once the table is complete.
    g_ActiveEntryPoints = &table;
}

void InitGlesEntryPointsGLES30()
{
    GlesEntryPoints& table = g_EntryPointsGLES30;
    table = GlesEntryPoints();
    BindCommon(table);
    // These are core in 3.0, so they are linked directly and cannot be null; only the slots from
    // BindCommon() can be. The extension table is left untouched.
    table.glGenQueries = &glGenQueries;
    table.glDeleteQueries = &glDeleteQueries;
    table.glBeginQuery = &glBeginQuery;
    table.glEndQuery = &glEndQuery;
    table.glGetQueryObjectuiv = &glGetQueryObjectuiv;
    table.glGetProgramBinary = &glGetProgramBinary;
    table.glProgramBinary = &glProgramBinary;
    table.glGetActiveUniformBlockiv = &glGetActiveUniformBlockiv;
    table.glGetActiveUniformBlockName = &glGetActiveUniformBlockName;
    table.glUniformBlockBinding = &glUniformBlockBinding;
    table.glGetActiveUniformsiv = &glGetActiveUniformsiv;
    table.glBindBufferBase = &glBindBufferBase;
    table.glMapBufferRange = &glMapBufferRange;
    table.glUnmapBuffer = &glUnmapBuffer;
    table.glFlushMappedBufferRange = &glFlushMappedBufferRange;
    table.glRenderbufferStorageMultisample = &glRenderbufferStorageMultisample;
    g_ActiveEntryPoints = &table;
}

} // namespace Orvex
