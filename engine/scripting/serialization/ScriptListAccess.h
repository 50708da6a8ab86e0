#pragma once

// The class library's generic list as script fields see it: its backing
// array and its count, found by field name (the runtime's own list keeps
// other fields between them, so positions cannot be assumed).

#include "engine/scripting/ScriptingTypes.h"

namespace Orvex
{
// Null for classes that are not the class library's List`1 or lack the field.
MonoClassField* GetScriptListItemsField(ScriptingClassPtr listClass);
MonoClassField* GetScriptListSizeField(ScriptingClassPtr listClass);
// The class of the backing array's elements; null when it cannot be told.
ScriptingClassPtr GetScriptListElementClass(ScriptingClassPtr listClass);

} // namespace Orvex
