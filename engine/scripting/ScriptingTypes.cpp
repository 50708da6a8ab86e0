/*
 * Puts the runtime's collector handles, its strings and its test for young objects behind plain
 * functions in which handle 0 stands for no handle. Text goes in through CreateScriptingString,
 * which checks it with IsValidUTF8, and comes out through ScriptingStringToStdString; the other
 * two conversions forward to these. Creating a string needs a thread that has a current domain.
 */
#include "engine/scripting/ScriptingTypes.h"

#include "engine/scripting/RuntimeInternals.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>


namespace Orvex
{
bool ScriptingObjectIsYoung(ScriptingObjectPtr object)
{
    // The range is read on the first call and kept for the process, so that call must come after
    // the collector has set up its young generation. The end of the range is exclusive.
    static const auto young = []
    {
        int shiftBits = 0;
        std::size_t size = 0;
        const std::uint8_t* start = mono_gc_get_nursery(&shiftBits, &size);
        const auto first = reinterpret_cast<std::uintptr_t>(start);
        return std::pair<std::uintptr_t, std::uintptr_t>(first, first + size);
    }();
    const auto address = reinterpret_cast<std::uintptr_t>(object);
    return address >= young.first && address < young.second;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

std::uint32_t ScriptingGCHandleNew(ScriptingObjectPtr object, bool pinned)
{
    return mono_gchandle_new(object, pinned);
}

std::uint32_t ScriptingGCHandleNewWeak(ScriptingObjectPtr object, bool trackResurrection)
{
    return mono_gchandle_new_weakref(object, trackResurrection);
}

void ScriptingGCHandleFree(std::uint32_t handle)
{
    if (handle != 0)
        mono_gchandle_free(handle);
}

ScriptingObjectPtr ScriptingGCHandleGetTarget(std::uint32_t handle)
{
    // A weak handle answers null once its object is collected, so null does not tell an empty
    // handle from a dead object.
    return handle == 0 ? nullptr : mono_gchandle_get_target(handle);
}

int GetScriptingStringLength(ScriptingStringPtr string)
{
    // Counts UTF-16 units, not characters or UTF-8 bytes.
    return string == nullptr ? 0 : mono_string_length(string);
}

#pragma GCC diagnostic pop

bool IsValidUTF8(const char* text)
{
    return IsValidUTF8(text, std::strlen(text));
}

bool IsValidUTF8(const char* text, size_t length)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = p + length;
    while (p != end)
    {
        int trailing;
        std::uint32_t codePoint;
        if (*p < 0x80)
        {
            ++p;
            continue;
        }
        if ((*p & 0xE0) == 0xC0)
            trailing = 1, codePoint = *p & 0x1F;
        else if ((*p & 0xF0) == 0xE0)
            trailing = 2, codePoint = *p & 0x0F;
        else if ((*p & 0xF8) == 0xF0)
            trailing = 3, codePoint = *p & 0x07;
        else
            return false;
        ++p;
        // Checked before the loop reads on: a text that ends inside a sequence, such as a lone E2,
        // is refused instead of read past its end.
        if (end - p < trailing)
            return false;
        for (int i = 0; i < trailing; ++i, ++p)
        {
            if ((*p & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (*p & 0x3F);
        }
        // Overlong forms, surrogates and values beyond the last code point.
        static const std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // The table is indexed by the number of trailing bytes. C0 80 decodes to 0, below 0x80,
        // and is refused; E2 82 AC decodes to 0x20AC, above 0x800, and passes.
        if (codePoint < kSmallest[trailing] || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
            return false;
    }
    return true;
}

ScriptingStringPtr CreateScriptingString(const char* text)
{
    MonoDomain* domain = mono_domain_get();
    // The runtime would quietly repair a broken text; the engine's rule is the empty string.
    if (text == nullptr || !IsValidUTF8(text))
        return mono_string_empty(domain);
    MonoString* string = mono_string_new(domain, text);
    return string != nullptr ? string : mono_string_empty(domain);
}

ScriptingStringPtr CreateScriptingStringFromStdString(const std::string& text)
{
    // The text is handed on as a C string, so it ends at its first zero byte.
    return CreateScriptingString(text.c_str());
}

std::string ScriptingStringToStdString(ScriptingStringPtr string)
{
    if (string == nullptr)
        return std::string();
    MonoError error;
    char* utf8 = mono_string_to_utf8_checked(string, &error);
    if (!mono_error_ok(&error))
    {
        // The error may own its message and has to be cleaned up; the caller sees a failed
        // conversion as an empty text.
        mono_error_cleanup(&error);
        return std::string();
    }
    std::string result(utf8);
    mono_free(utf8);
    return result;
}

void ScriptingStringToCpp(ScriptingStringPtr string, std::string& out)
{
    out = ScriptingStringToStdString(string);
}

} // namespace Orvex
