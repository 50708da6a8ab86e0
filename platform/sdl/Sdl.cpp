/*
 * Opens the SDL2 shared library at run time and fills one process-wide table of function pointers
 * from it. Load runs Open through a once flag, and readers reach the table only through an atomic
 * pointer that stays null on failure. A failed attempt is not repeated: its reason is kept and
 * handed to later callers too.
 */
#include "platform/sdl/Sdl.h"

#include <atomic>
#include <dlfcn.h>
#include <mutex>

namespace platform::sdl
{
namespace
{
// The library of the ABI the headers describe.
const char* const kLibraryName = "libSDL2-2.0.so.0";

Functions g_Functions;
void* g_Handle = nullptr;
std::string g_Failure;
std::atomic<const Functions*> g_Loaded{nullptr};
std::once_flag g_Once;

void Open()
{
    // Kept open for the process: SDL's threads may run until its end.
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        const char* why = dlerror();
        g_Failure = std::string("cannot load ") + kLibraryName + ": " + (why != nullptr ? why : "unknown error");
        return;
    }
// The return leaves Open itself, so the first missing name ends the pass with g_Loaded still null.
#define ORVEX_SDL_FUNCTION_LOOKUP(name)                                                                                \
    g_Functions.name = reinterpret_cast<decltype(g_Functions.name)>(dlsym(handle, #name));                             \
    if (g_Functions.name == nullptr)                                                                                   \
    {                                                                                                                  \
        g_Failure = std::string("no ") + #name + " in " + kLibraryName;                                                \
        return;                                                                                                        \
    }
    ORVEX_SDL_FUNCTIONS(ORVEX_SDL_FUNCTION_LOOKUP)
#undef ORVEX_SDL_FUNCTION_LOOKUP
    g_Handle = handle;
    // Stored last: the release pairs with the acquire loads, so a thread that sees this pointer
    // also sees the filled table and g_Handle.
    g_Loaded.store(&g_Functions, std::memory_order_release);
}
} // namespace

const Functions* Load(std::string* error)
{
    std::call_once(g_Once, &Open);
    const Functions* functions = g_Loaded.load(std::memory_order_acquire);
    if (functions == nullptr && error != nullptr)
        *error = g_Failure;
    return functions;
}

const Functions* Loaded()
{
    return g_Loaded.load(std::memory_order_acquire);
}

void* LookUp(const char* name)
{
    return Loaded() != nullptr ? dlsym(g_Handle, name) : nullptr;
}

} // namespace platform::sdl
