#include "engine/scripting/ScriptingTypes.h"

#include <mono/metadata/mono-gc.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

std::uint32_t ScriptingGCHandleNew(ScriptingObjectPtr object, bool pinned)
{
    return mono_gchandle_new(object, pinned);
}

void ScriptingGCHandleFree(std::uint32_t handle)
{
    if (handle != 0)
        mono_gchandle_free(handle);
}

ScriptingObjectPtr ScriptingGCHandleGetTarget(std::uint32_t handle)
{
    return handle == 0 ? nullptr : mono_gchandle_get_target(handle);
}

int GetScriptingStringLength(ScriptingStringPtr string)
{
    return string == nullptr ? 0 : mono_string_length(string);
}

#pragma GCC diagnostic pop

ScriptingStringPtr CreateScriptingString(const char* text)
{
    MonoDomain* domain = mono_domain_get();
    if (text == nullptr)
        text = "";
    // The runtime answers null for a text that is not valid UTF-8.
    MonoString* string = mono_string_new(domain, text);
    return string != nullptr ? string : mono_string_empty(domain);
}

ScriptingStringPtr CreateScriptingStringFromStdString(const std::string& text)
{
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
