#pragma once

// What the GUI bindings share: the native record behind a managed GUI
// object (its first field), the conversion of a managed GUIContent, and
// UTF-16 strings both ways.

#include "engine/gui/GUIContent.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/text/UTF16String.h"

#include <string>

namespace Orvex
{
struct GUIStyle;

void*& ScriptGUIRecordField(ScriptingObjectPtr wrapper);
// The style record at a managed address; raises "GetRef" unless it is a live record the native side made.
GUIStyle& ScriptStyleAt(void* address);
// The wrapper's own style record, or "GetRef".
GUIStyle& ScriptStyleOf(ScriptingObjectPtr wrapper);

// Fills the temporary content; a null content is reported and converts to an empty one.
const NativeGUIContent& ScriptContentToNative(ScriptingObjectPtr content);

// The string's characters, not copied: valid while the string lives (the call's arguments do).
UTF16String BorrowScriptString(ScriptingStringPtr text);
// The same, made in a string kept by the caller.
void BorrowScriptStringInto(UTF16String& out, ScriptingStringPtr text);
std::u16string ScriptStringToUTF16(ScriptingStringPtr text);
ScriptingStringPtr UTF16ToScriptString(const std::u16string& text);

} // namespace Orvex
