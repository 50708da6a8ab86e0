#pragma once

// The thin layer that internal calls are built from: managed arrays, the
// string conversions not in ScriptingTypes.h, class, field, attribute and
// method queries, default constructors and exception records. Field access
// of managed engine objects lives in ScriptingObjectPeer.h, collector
// handles and basic strings in ScriptingTypes.h, exception raisers in
// ScriptExceptions.h.

#include "engine/scripting/ScriptingInvocation.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
class ScriptingMethodRegistry;
class ScriptingTypeRegistry;

inline ScriptingObjectPtr ScriptingNull()
{
    return nullptr;
}

// A new managed object of the wrapper class of a native class ID, no
// constructor run; null when the class ID has no wrapper class.
ScriptingObjectPtr InstantiateScriptingWrapperForClassID(int classID);

// Arrays. No helper checks the index: callers check it and raise
// RaiseIndexOutOfRangeException themselves. Reference elements are pointer-sized.
int GetScriptingArrayLength(ScriptingArrayPtr array);
int GetScriptingArrayLengthUnchecked(ScriptingArrayPtr array);
void* GetScriptingArrayElementAddress(ScriptingArrayPtr array, int index, std::size_t elementSize);
ScriptingObjectPtr* GetScriptingArrayObjectElementAddress(ScriptingArrayPtr array, int index);
ScriptingObjectPtr GetScriptingArrayObjectElement(ScriptingArrayPtr array, int index);
void SetScriptingArrayObjectElement(ScriptingArrayPtr array, int index, ScriptingObjectPtr value);

// Strings. Creation never answers null: a failure gives the empty managed string.
inline ScriptingStringPtr CreateScriptingStringEntry(const char* text)
{
    return CreateScriptingString(text);
}
ScriptingStringPtr CreateScriptingStringWithLength(const char* text, std::size_t byteLength);
ScriptingStringPtr CreateScriptingStringFromUTF16(const std::uint16_t* text);
bool IsAsciiUTF16(const std::uint16_t* units, std::size_t count);
// Copies units below 128 one byte each; false at the first unit of 128 or
// more, with the bytes before it already written.
bool CopyAsciiUTF16(char* destination, const std::uint16_t* units, std::size_t count);
// The shader property ID of the name; -1 for null. Short ASCII names (the
// usual case, every frame) are looked up without allocating.
int ShaderPropertyIDFromScriptingString(ScriptingStringPtr name);

// Classes, types and fields.
ScriptingClassPtr GetEngineScriptingClass(const char* name, bool optional = false);
ScriptingClassPtr GetEngineImageScriptingClass(const char* name, const char* nameSpace, bool optional = false);
ScriptingClassPtr ScriptingObjectGetClass(ScriptingObjectPtr object);
const char* ScriptingClassGetName(ScriptingClassPtr klass);
const char* ScriptingClassGetNamespace(ScriptingClassPtr klass);
ScriptingClassPtr ScriptingClassGetParent(ScriptingClassPtr klass);
const char* ScriptingClassGetAssemblyName(ScriptingClassPtr klass);
bool ScriptingClassIsValueType(ScriptingClassPtr klass);
// The System.Type of the class in the current domain; null for null.
ScriptingObjectPtr ScriptingClassToTypeObject(ScriptingClassPtr klass);
ScriptingClassPtr ScriptingTypeGetClass(MonoType* type);
// The type registry's entry for a System.Type's class; null for null.
ScriptingTypePtr ScriptingTypeObjectToRegisteredType(ScriptingObjectPtr typeObject);
ScriptingClassPtr ScriptingFieldGetClass(MonoClassField* field);
// The field-access bits of a field's attribute flags say "public".
inline bool ScriptingFieldIsPublic(std::uint32_t fieldAttributeFlags)
{
    return (fieldAttributeFlags & 0xF) == 6;
}

bool ScriptingClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass);
bool ScriptingFieldHasAttribute(ScriptingClassPtr klass, MonoClassField* field, ScriptingClassPtr attributeClass);
bool ScriptingMethodHasAttribute(MonoMethod* method, ScriptingClassPtr attributeClass);

// The class library's List`1 (any instantiation).
bool IsGenericListClass(ScriptingClassPtr klass);
// The second declared field of the class library's List`1; null for other classes.
MonoClassField* GetGenericListSecondField(ScriptingClassPtr klass);
bool ScriptingObjectIsBoxedTrue(ScriptingObjectPtr object);
std::string FormatUnsupportedEnumMessage(ScriptingClassPtr declaringClass, MonoClassField* field);

// Methods.
bool ScriptingMethodIsInstance(const ScriptingMethod& method);
inline ScriptingObjectPtr ScriptingMethodInvoke(ScriptingMethod* method, ScriptingObjectPtr object,
                                                ScriptingArguments& arguments, ScriptingExceptionPtr* exceptionOut)
{
    return ScriptingInvokeMethod(method, object, arguments, exceptionOut);
}
// The registered type of the first parameter; null without parameters.
ScriptingTypePtr ScriptingMethodGetFirstParameterType(MonoMethod* method, ScriptingTypeRegistry& types);
// The class's own methods (not inherited ones), in the class's order.
void CollectScriptingMethods(ScriptingClassPtr klass, ScriptingMethodRegistry& methods,
                             std::vector<ScriptingMethod*>& out);
// The record of the override that the object's class provides.
ScriptingMethod* ScriptingObjectGetVirtualMethod(ScriptingObjectPtr object, const ScriptingMethod& method,
                                                 ScriptingMethodRegistry& methods);
// Runs the parameterless ".ctor" of the object's own class; a class without
// one is left alone and *exceptionOut set to null.
void ScriptingInvokeDefaultConstructor(ScriptingObjectPtr object, ScriptingExceptionPtr* exceptionOut);
// The same, with a thrown exception logged; nothing for null.
void ScriptingRunDefaultConstructor(ScriptingObjectPtr object);

// Exception records and stack traces.
using ExceptionInfo = ScriptExceptionRecord;
// When the managed extraction itself throws, that is logged and info is left empty.
void ExtractExceptionInfo(ScriptingExceptionPtr exception, ExceptionInfo& info);
// File and line of the frame that best names the script's own code (an
// absolute frame outside the working directory gives way to the next
// relative one). False, with file and line untouched, when the trace has no frame.
bool GetFileAndLineFromStackTrace(const std::string& stackTrace, int& line, std::string& file);
void ConvertBackslashesToSlashes(std::string& text);

} // namespace Orvex
