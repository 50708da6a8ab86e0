#pragma once

// The script runtime's handle types under the engine's names. Every file of
// the script bridge reaches the runtime through this header.

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/image.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>
#include <mono/metadata/threads.h>

#include <cstdint>
#include <string>

namespace Orvex
{
using ScriptingObjectPtr = MonoObject*;
using ScriptingStringPtr = MonoString*;
using ScriptingArrayPtr = MonoArray*;
using ScriptingClassPtr = MonoClass*;
using ScriptingExceptionPtr = MonoObject*;
using ScriptingImagePtr = MonoImage*;
using ScriptingTypePtr = MonoClass*;

// Collector handles. The runtime marks these calls as deprecated for its own
// code; they are the embedding interface, so the warning is kept to one file.
std::uint32_t ScriptingGCHandleNew(ScriptingObjectPtr object, bool pinned);
// A handle that does not keep the object; with trackResurrection it still
// answers the object while its finalizer runs.
std::uint32_t ScriptingGCHandleNewWeak(ScriptingObjectPtr object, bool trackResurrection);
void ScriptingGCHandleFree(std::uint32_t handle);
ScriptingObjectPtr ScriptingGCHandleGetTarget(std::uint32_t handle);
// Whether the object is young: the collector moves young objects that
// survive a young collection unless something pins them.
bool ScriptingObjectIsYoung(ScriptingObjectPtr object);

// Managed strings. A null managed string converts to the empty text; a text
// that is not valid UTF-8 becomes the empty managed string.
bool IsValidUTF8(const char* text);
bool IsValidUTF8(const char* text, size_t length);
ScriptingStringPtr CreateScriptingString(const char* text);
ScriptingStringPtr CreateScriptingStringFromStdString(const std::string& text);
std::string ScriptingStringToStdString(ScriptingStringPtr string);
void ScriptingStringToCpp(ScriptingStringPtr string, std::string& out);
int GetScriptingStringLength(ScriptingStringPtr string);

} // namespace Orvex
