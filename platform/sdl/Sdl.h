/*
 * Declares a table of pointers to SDL2 functions and the calls that fill and reach it, so that a
 * program can use SDL without linking it. One macro list names the functions; it is expanded here
 * into the table's members and in Sdl.cpp into the symbol lookups, which keeps the two in step.
 * Callers go through Load first and call SDL through the table it returns. Code that must not
 * start SDL by itself asks Loaded instead, and LookUp serves the rare function outside the list,
 * once the library is open.
 */
#pragma once

// SDL2's functions, from its library opened on first use (see README.md).
//
//   const platform::sdl::Functions* sdl = platform::sdl::Load(&error);
//   if (sdl == nullptr) ...;  // no SDL2 here: the error says why
//   sdl->SDL_InitSubSystem(SDL_INIT_VIDEO);

#include <SDL.h>

#include <string>

namespace platform::sdl
{
// Each entry must be a real function declared by SDL.h, since its type is taken from that
// declaration; a macro such as SDL_LoadBMP would not compile here. A new entry needs only its line
// in this list: the member and the lookup follow from it. It also becomes a requirement, because
// Load gives null when the library lacks any one of these names, so a function that some SDL2
// libraries do not have belongs with LookUp. The order matters only for the layout of the table
// and for which missing name is reported first. X stays a parameter so that each user can supply
// its own expansion.
#define ORVEX_SDL_FUNCTIONS(X)                                                                                         \
    X(SDL_AddEventWatch)                                                                                               \
    X(SDL_CloseAudioDevice)                                                                                            \
    X(SDL_CreateWindow)                                                                                                \
    X(SDL_DelEventWatch)                                                                                               \
    X(SDL_DestroyWindow)                                                                                               \
    X(SDL_DisableScreenSaver)                                                                                          \
    X(SDL_EnableScreenSaver)                                                                                           \
    X(SDL_EventState)                                                                                                  \
    X(SDL_GL_CreateContext)                                                                                            \
    X(SDL_GL_DeleteContext)                                                                                            \
    X(SDL_GL_GetCurrentContext)                                                                                        \
    X(SDL_GL_GetCurrentWindow)                                                                                         \
    X(SDL_GL_GetDrawableSize)                                                                                          \
    X(SDL_GL_GetProcAddress)                                                                                           \
    X(SDL_GL_MakeCurrent)                                                                                              \
    X(SDL_GL_SetAttribute)                                                                                             \
    X(SDL_GL_SetSwapInterval)                                                                                          \
    X(SDL_GL_SwapWindow)                                                                                               \
    X(SDL_GameControllerClose)                                                                                         \
    X(SDL_GameControllerGetAxis)                                                                                       \
    X(SDL_GameControllerGetButton)                                                                                     \
    X(SDL_GameControllerGetJoystick)                                                                                   \
    X(SDL_GameControllerOpen)                                                                                          \
    X(SDL_GetDisplayBounds)                                                                                            \
    X(SDL_GetError)                                                                                                    \
    X(SDL_GetKeyName)                                                                                                  \
    X(SDL_GetNumAudioDevices)                                                                                          \
    X(SDL_GetNumVideoDisplays)                                                                                         \
    X(SDL_GetWindowBordersSize)                                                                                        \
    X(SDL_GetWindowFlags)                                                                                              \
    X(SDL_GetWindowID)                                                                                                 \
    X(SDL_GetWindowPosition)                                                                                           \
    X(SDL_GetWindowSize)                                                                                               \
    X(SDL_InitSubSystem)                                                                                               \
    X(SDL_JoystickInstanceID)                                                                                          \
    X(SDL_OpenAudioDevice)                                                                                             \
    X(SDL_PauseAudioDevice)                                                                                            \
    X(SDL_PollEvent)                                                                                                   \
    X(SDL_PumpEvents)                                                                                                  \
    X(SDL_QuitSubSystem)                                                                                               \
    X(SDL_SetTextInputRect)                                                                                            \
    X(SDL_SetWindowSize)                                                                                               \
    X(SDL_SetWindowTitle)                                                                                              \
    X(SDL_ShowMessageBox)                                                                                              \
    X(SDL_ShowWindow)                                                                                                  \
    X(SDL_StartTextInput)                                                                                              \
    X(SDL_StopTextInput)                                                                                               \
    X(SDL_WasInit)

// Members carry the names of the SDL functions, so a call through the table reads like a direct
// one: sdl->SDL_PollEvent(&event). A table made by hand holds only nulls; the usable one is the
// single instance that Load returns. It is filled completely before its address is given out and
// not changed afterwards, so threads may share the pointer and keep it for the life of the
// process.
struct Functions
{
// X(SDL_PumpEvents) becomes a member SDL_PumpEvents of type pointer to that function, initially
// null. The leading :: names the global function and not the member being declared under the same
// name. decltype does not evaluate its operand, so taking the address here leaves no reference for
// the linker to resolve.
#define ORVEX_SDL_FUNCTION_MEMBER(name) decltype(&::name) name = nullptr;
    // The semicolons come from the member macro, so the list itself has none. The member macro is
    // dropped after this use, while the list stays defined because Sdl.cpp expands it again.
    ORVEX_SDL_FUNCTIONS(ORVEX_SDL_FUNCTION_MEMBER)
#undef ORVEX_SDL_FUNCTION_MEMBER
};

// Opens the library once per process (any thread); the functions, or null
// when the library or one of them is missing, with the reason in `error`.
const Functions* Load(std::string* error = nullptr);
// The functions if a Load has opened the library, else null; never opens it
// (for calls that only matter once SDL has been started).
const Functions* Loaded();
// A function of the opened library that the list leaves out because its
// header brings a window system's own into every user (SDL_syswm.h); null
// when the library is not open or has no such function.
void* LookUp(const char* name);

} // namespace platform::sdl
