#pragma once

// Raising managed exceptions from internal calls. Each raiser formats its
// message into a 5120-byte buffer (longer texts are cut), creates the
// exception through the runtime and unwinds straight into the managed
// caller: none returns, and native frames in between run no destructors, so
// callers hold nothing that needs cleaning up when they raise.

#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>

namespace Orvex
{
constexpr int kScriptExceptionMessageSize = 5120;

// A class of the core library.
[[noreturn]] void RaiseScriptingException(const char* nameSpace, const char* className, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// A class of namespace "System" of the core library.
[[noreturn]] void RaiseSystemException(const char* className, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// OrvexEngine.OrvexException of the engine's script assembly.
[[noreturn]] void RaiseOrvexException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseNullException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseIndexOutOfRangeException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// For an internal call whose managed engine object has no native object.
[[noreturn]] void RaiseNullExceptionForObject();

// The argument, or a NullReferenceException with the message "(null)".
void* ScriptingNullCheckPointer(void* pointer);
template <class T>
T* ScriptingNullCheck(T* pointer)
{
    return static_cast<T*>(ScriptingNullCheckPointer(const_cast<void*>(static_cast<const void*>(pointer))));
}
std::intptr_t ScriptingNullCheckInt(std::intptr_t word);

} // namespace Orvex
