/*
 * Turns a printf-style message into a managed exception and throws it into the script that made
 * the internal call. The public raisers differ in the class and image they name; those with a
 * format expand one macro that fills a stack buffer, and all of them end in RaiseInImage, which
 * creates and raises the exception. The null checks at the end build on the raisers and hand a
 * valid value back unchanged.
 */
#include "engine/scripting/ScriptExceptions.h"

#include "engine/scripting/MonoManager.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <mono/metadata/exception.h>

namespace Orvex
{
namespace
{

[[noreturn]] void RaiseInImage(MonoImage* image, const char* nameSpace, const char* className, const char* message)
{
    // The runtime copies the text into a managed string here, so the raising frame's buffer may
    // vanish with the unwind that follows.
    MonoException* exception = mono_exception_from_name_msg(image, nameSpace, className, message);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    mono_raise_exception(exception);
#pragma GCC diagnostic pop
    // The runtime unwinds into managed code; reaching here means it could not.
    std::abort();
}

// The buffer lives on the raising frame: nothing allocated here survives the unwind.
#define ORVEX_RAISE_FORMATTED(image, nameSpace, className, format)                                                     \
    do                                                                                                                 \
    {                                                                                                                  \
        char message[kScriptExceptionMessageSize];                                                                     \
        va_list args;                                                                                                  \
        va_start(args, format);                                                                                        \
        std::vsnprintf(message, sizeof(message), format, args);                                                        \
        va_end(args);                                                                                                  \
        RaiseInImage(image, nameSpace, className, message);                                                            \
    } while (0)

// Finds the engine's script assembly through one class known to live in it; null when that class
// is not found, which callers must handle.
MonoImage* EngineImage()
{
    ScriptingClassPtr klass = GetBuiltinScriptingClass("OrvexException", true);
    return klass != nullptr ? mono_class_get_image(klass) : nullptr;
}

} // namespace

void RaiseScriptingException(const char* nameSpace, const char* className, const char* format, ...)
{
    // The formatting is a macro because va_start must run in the function that declares the
    // variable arguments. At most 5119 bytes of text plus the terminator fit, so a 6000-byte
    // message loses its last 881.
    ORVEX_RAISE_FORMATTED(mono_get_corlib(), nameSpace, className, format);
}

void RaiseSystemException(const char* className, const char* format, ...)
{
    ORVEX_RAISE_FORMATTED(mono_get_corlib(), "System", className, format);
}

void RaiseOrvexException(const char* format, ...)
{
    // Without the engine assembly the nearest core exception still reaches the script.
    MonoImage* image = EngineImage();
    // No else is needed: the raise does not return, so the fallback below is reached only with a
    // null image.
    if (image != nullptr)
        ORVEX_RAISE_FORMATTED(image, "OrvexEngine", "OrvexException", format);
    ORVEX_RAISE_FORMATTED(mono_get_corlib(), "System", "SystemException", format);
}

void RaiseNullException(const char* format, ...)
{
    ORVEX_RAISE_FORMATTED(mono_get_corlib(), "System", "NullReferenceException", format);
}

void RaiseArgumentException(const char* format, ...)
{
    ORVEX_RAISE_FORMATTED(mono_get_corlib(), "System", "ArgumentException", format);
}

void RaiseIndexOutOfRangeException(const char* format, ...)
{
    ORVEX_RAISE_FORMATTED(mono_get_corlib(), "System", "IndexOutOfRangeException", format);
}

void RaiseSecurityException(const char* format, ...)
{
    // Needs its own namespace, so RaiseSystemException, which is fixed to "System", cannot serve
    // here.
    ORVEX_RAISE_FORMATTED(mono_get_corlib(), "System.Security", "SecurityException", format);
}

void RaiseNullExceptionForObject()
{
    // There is nothing to format, so this skips the macro and its buffer.
    RaiseInImage(mono_get_corlib(), "System", "NullReferenceException", "");
}

void* ScriptingNullCheckPointer(void* pointer)
{
    if (pointer == nullptr)
        RaiseNullException("(null)");
    return pointer;
}

// The same check for a word held as an integer: only 0 raises, so a negative value such as -1 is
// returned as it is.
std::intptr_t ScriptingNullCheckInt(std::intptr_t word)
{
    if (word == 0)
        RaiseNullException("(null)");
    return word;
}

} // namespace Orvex
