#pragma once

// Float and bool fields of a script instance, found by their dotted path
// through the script class's own field table (nested value types included),
// as animation curves address them.

#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Orvex
{
enum class ScriptFieldValueKind
{
    kNone,
    kFloat,
    kBool,
};

// The field's address in the instance and its kind; kNone when the path names
// no float or bool field.
ScriptFieldValueKind FindScriptValueField(ScriptingObjectPtr instance, const std::string& path, void*& address);

// Every float and bool field of the class (nested value types followed), with
// its dotted path and its offset from the start of an instance.
void ForEachScriptValueField(ScriptingClassPtr klass,
                             const std::function<void(const std::string& path, std::size_t offset,
                                                      ScriptFieldValueKind kind)>& visit);

// Every top-level instance field of the class whose declared type is a class
// (not a value type or array), with its offset and that class.
void ForEachScriptClassField(ScriptingClassPtr klass,
                             const std::function<void(const std::string& name, std::size_t offset,
                                                      ScriptingClassPtr fieldClass)>& visit);

} // namespace Orvex
