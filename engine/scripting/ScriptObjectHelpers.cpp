/*
 * Translates between plain C++ values and the managed runtime's arrays, strings, classes, methods
 * and exceptions, chiefly through short calls into the Mono embedding API. The code holds no state
 * of its own: type and method records come from the manager or from registries the caller passes
 * in. Several helpers hand their pointer straight to the runtime, so look for a null test in the
 * body before relying on one. ScriptingInvokeDefaultConstructor leaves a thrown managed exception
 * with its caller, while ScriptingRunDefaultConstructor passes it on to the log.
 */
#include "engine/scripting/ScriptObjectHelpers.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/shaders/FastPropertyName.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
ScriptingObjectPtr InstantiateScriptingWrapperForClassID(int classID)
{
    return NewScriptingObjectForClassID(classID);
}

// ---------------------------------------------------------------------------
// Arrays

int GetScriptingArrayLength(ScriptingArrayPtr array)
{
    // Null counts as an array of length 0, so a loop bounded by this runs no step. The unchecked
    // form is for callers that have already ruled null out.
    return array == nullptr ? 0 : GetScriptingArrayLengthUnchecked(array);
}

int GetScriptingArrayLengthUnchecked(ScriptingArrayPtr array)
{
    return static_cast<int>(mono_array_length(array));
}

void* GetScriptingArrayElementAddress(ScriptingArrayPtr array, int index, std::size_t elementSize)
{
    // The element size sets the stride, so it must be the array's real element size: with size 4,
    // index 3 lies 12 bytes past the first element.
    return mono_array_addr_with_size(array, static_cast<int>(elementSize), static_cast<uintptr_t>(index));
}

ScriptingObjectPtr* GetScriptingArrayObjectElementAddress(ScriptingArrayPtr array, int index)
{
    return static_cast<ScriptingObjectPtr*>(GetScriptingArrayElementAddress(array, index, sizeof(ScriptingObjectPtr)));
}

ScriptingObjectPtr GetScriptingArrayObjectElement(ScriptingArrayPtr array, int index)
{
    // A plain read needs no write barrier, unlike the store below.
    return *GetScriptingArrayObjectElementAddress(array, index);
}

void SetScriptingArrayObjectElement(ScriptingArrayPtr array, int index, ScriptingObjectPtr value)
{
    // Through the runtime so its write barrier sees the store.
    mono_gc_wbarrier_set_arrayref(array, GetScriptingArrayObjectElementAddress(array, index), value);
}

// ---------------------------------------------------------------------------
// Strings

ScriptingStringPtr CreateScriptingStringWithLength(const char* text, std::size_t byteLength)
{
    MonoDomain* domain = mono_domain_get();
    // Null is tested first because the validity check reads the bytes. Text that is not valid
    // UTF-8 gives the empty string as a whole, not its valid beginning.
    if (text == nullptr || !IsValidUTF8(text, byteLength))
        return mono_string_empty(domain);
    // The length is passed along, so the text needs no terminating zero and may be a piece of a
    // longer buffer.
    MonoString* string = mono_string_new_len(domain, text, static_cast<unsigned>(byteLength));
    return string != nullptr ? string : mono_string_empty(domain);
}

ScriptingStringPtr CreateScriptingStringFromUTF16(const std::uint16_t* text)
{
    MonoDomain* domain = mono_domain_get();
    // No length is given here, so the text must end with a zero unit: the runtime reads up to it.
    MonoString* string = text != nullptr ? mono_string_from_utf16(const_cast<mono_unichar2*>(text)) : nullptr;
    return string != nullptr ? string : mono_string_empty(domain);
}

bool IsAsciiUTF16(const std::uint16_t* units, std::size_t count)
{
    // An empty range counts as ASCII, and units is then not read.
    return std::all_of(units, units + count, [](std::uint16_t unit) { return unit < 128; });
}

bool CopyAsciiUTF16(char* destination, const std::uint16_t* units, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        // Tested before the narrowing store, which would otherwise cut a unit such as 0x0141 down
        // to 0x41, the letter A. No terminator is written; the caller adds one if it needs it.
        if (units[i] >= 128)
            return false;
        destination[i] = static_cast<char>(units[i]);
    }
    return true;
}

int ShaderPropertyIDFromScriptingString(ScriptingStringPtr name)
{
    if (name == nullptr)
        return -1;
    constexpr int kShortName = 256;
    const int length = mono_string_length(name);
    char bytes[kShortName];
    // The strict comparison leaves room for the terminator: 255 characters fill bytes 0 to 254 and
    // the zero goes to byte 255. A length of 256 takes the path below, as does a short name with a
    // unit of 128 or more, whose partly filled buffer is simply dropped.
    if (length < kShortName && CopyAsciiUTF16(bytes, reinterpret_cast<const std::uint16_t*>(mono_string_chars(name)),
                                              static_cast<std::size_t>(length)))
    {
        bytes[length] = '\0';
        return FastPropertyName(bytes).id;
    }
    char* utf8 = mono_string_to_utf8(name);
    // A failed conversion looks up the empty name; -1 is answered for a null string alone.
    const int id = FastPropertyName(utf8 != nullptr ? utf8 : "").id;
    // The converted text is the runtime's allocation, so it goes back through mono_free, and not
    // before the lookup has read it.
    mono_free(utf8);
    return id;
}

// ---------------------------------------------------------------------------
// Classes, types, fields and attributes

ScriptingClassPtr GetEngineScriptingClass(const char* name, bool optional)
{
    return GetBuiltinScriptingClass(name, optional);
}

ScriptingClassPtr GetEngineImageScriptingClass(const char* name, const char* nameSpace, bool optional)
{
    // The lookup takes the namespace first, while this function takes the name first. Both are
    // plain character pointers, so the compiler would not notice a swap.
    return GetBuiltinScriptingClass(nameSpace, name, optional);
}

ScriptingClassPtr ScriptingObjectGetClass(ScriptingObjectPtr object)
{
    return object != nullptr ? mono_object_get_class(object) : nullptr;
}

const char* ScriptingClassGetName(ScriptingClassPtr klass)
{
    return mono_class_get_name(klass);
}

const char* ScriptingClassGetNamespace(ScriptingClassPtr klass)
{
    return mono_class_get_namespace(klass);
}

ScriptingClassPtr ScriptingClassGetParent(ScriptingClassPtr klass)
{
    return mono_class_get_parent(klass);
}

const char* ScriptingClassGetAssemblyName(ScriptingClassPtr klass)
{
    return mono_image_get_name(mono_class_get_image(klass));
}

bool ScriptingClassIsValueType(ScriptingClassPtr klass)
{
    return mono_class_is_valuetype(klass) != 0;
}

ScriptingObjectPtr ScriptingClassToTypeObject(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return nullptr;
    // Type objects belong to a domain, so the result is valid for the domain current on this
    // thread and should not be kept beyond it.
    return reinterpret_cast<ScriptingObjectPtr>(mono_type_get_object(mono_domain_get(), mono_class_get_type(klass)));
}

ScriptingClassPtr ScriptingTypeGetClass(MonoType* type)
{
    return mono_class_from_mono_type(type);
}

ScriptingTypePtr ScriptingTypeObjectToRegisteredType(ScriptingObjectPtr typeObject)
{
    MonoManager* manager = GetMonoManagerPtr();
    // A null answer can also mean that there is no manager yet to ask, not just that the type
    // object was null.
    if (typeObject == nullptr || manager == nullptr)
        return nullptr;
    return manager->GetTypeRegistry().GetTypeFromSystemType(typeObject);
}

ScriptingClassPtr ScriptingFieldGetClass(MonoClassField* field)
{
    // This is the class of the field's declared type; the value stored in the field may be of a
    // derived class.
    return mono_class_from_mono_type(mono_field_get_type(field));
}

namespace
{

// The attribute list is the runtime's allocation: released right after the test.
bool AttributesInclude(MonoCustomAttrInfo* attributes, ScriptingClassPtr attributeClass)
{
    if (attributes == nullptr)
        return false;
    const bool found = mono_custom_attrs_has_attr(attributes, attributeClass) != 0;
    mono_custom_attrs_free(attributes);
    return found;
}

bool IsCoreLibraryClass(ScriptingClassPtr klass)
{
    // Compares image pointers, so a class with a class-library name in another assembly does not
    // pass.
    return mono_class_get_image(klass) == mono_get_corlib();
}

} // namespace

bool ScriptingClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass)
{
    return AttributesInclude(mono_custom_attrs_from_class(klass), attributeClass);
}

bool ScriptingFieldHasAttribute(ScriptingClassPtr klass, MonoClassField* field, ScriptingClassPtr attributeClass)
{
    return AttributesInclude(mono_custom_attrs_from_field(klass, field), attributeClass);
}

bool ScriptingMethodHasAttribute(MonoMethod* method, ScriptingClassPtr attributeClass)
{
    return AttributesInclude(mono_custom_attrs_from_method(method), attributeClass);
}

bool IsGenericListClass(ScriptingClassPtr klass)
{
    // The name carries the number of type parameters but not the type arguments, so lists of int
    // and of string both match. The image test keeps out a script's own class of the same name.
    return klass != nullptr && std::strcmp(mono_class_get_name(klass), "List`1") == 0 && IsCoreLibraryClass(klass);
}

MonoClassField* GetGenericListSecondField(ScriptingClassPtr klass)
{
    if (!IsGenericListClass(klass))
        return nullptr;
    void* iterator = nullptr;
    // The iterator remembers the position between calls: this call steps over the first field, and
    // the next one returns the second.
    mono_class_get_fields(klass, &iterator);
    return mono_class_get_fields(klass, &iterator);
}

bool ScriptingObjectIsBoxedTrue(ScriptingObjectPtr object)
{
    // The class must be settled before unboxing, which only gives the address of the raw value: a
    // boxed int would have its first byte read as a boolean.
    if (object == nullptr || mono_object_get_class(object) != mono_get_boolean_class())
        return false;
    return *static_cast<MonoBoolean*>(mono_object_unbox(object)) != 0;
}

std::string FormatUnsupportedEnumMessage(ScriptingClassPtr declaringClass, MonoClassField* field)
{
    char* typeName = mono_type_get_name(mono_field_get_type(field));
    std::string message = LogFormat("Unsupported enum type '%s' used for field '%s' in class '%s'", typeName,
                                    mono_field_get_name(field), mono_class_get_name(declaringClass));
    // The type name was allocated for the caller and is freed once the message holds its own copy.
    // The field and class names belong to the runtime and must not be freed.
    mono_free(typeName);
    return message;
}

// ---------------------------------------------------------------------------
// Methods

bool ScriptingMethodIsInstance(const ScriptingMethod& method)
{
    return method.isInstance;
}

ScriptingTypePtr ScriptingMethodGetFirstParameterType(MonoMethod* method, ScriptingTypeRegistry& types)
{
    // The count is tested first, so parameter 0 is never asked of a method without parameters.
    ScriptingClassPtr first =
        ScriptingMethodGetParameterCount(method) > 0 ? ScriptingMethodGetParameterClass(method, 0) : nullptr;
    return first != nullptr ? types.GetType(first) : nullptr;
}

void CollectScriptingMethods(ScriptingClassPtr klass, ScriptingMethodRegistry& methods,
                             std::vector<ScriptingMethod*>& out)
{
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        // Methods without a record in the registry are skipped. Records are appended, so whatever
        // the caller already had in the vector stays.
        if (ScriptingMethod* record = methods.GetMethodForNative(method))
            out.push_back(record);
    }
}

ScriptingMethod* ScriptingObjectGetVirtualMethod(ScriptingObjectPtr object, const ScriptingMethod& method,
                                                 ScriptingMethodRegistry& methods)
{
    MonoMethod* own = mono_object_get_virtual_method(object, method.monoMethod);
    return own != nullptr ? methods.GetMethodForNative(own) : nullptr;
}

void ScriptingInvokeDefaultConstructor(ScriptingObjectPtr object, ScriptingExceptionPtr* exceptionOut)
{
    *exceptionOut = nullptr;
    ScriptingClassPtr klass = mono_object_get_class(object);
    MonoMethod* constructor = nullptr;
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        MonoMethodSignature* signature = mono_method_signature(method);
        // A signature that cannot be loaded is logged and passed over, so one broken method does
        // not hide a usable constructor after it.
        if (signature == nullptr)
        {
            ErrorStringFormat("Error looking up signature for method %s.%s", mono_class_get_name(klass),
                              mono_method_get_name(method));
            continue;
        }
        // The name test matters even with no parameters: a static constructor also takes none, but
        // is called ".cctor".
        if (mono_signature_get_param_count(signature) == 0 && std::strcmp(mono_method_get_name(method), ".ctor") == 0)
        {
            constructor = method;
            break;
        }
    }
    // Both cases return with a null exception, so the caller cannot tell from it whether a
    // constructor ran.
    if (constructor == nullptr || !CheckCurrentThreadAttachedToScriptRuntime())
        return;
    mono_runtime_invoke(constructor, object, nullptr, exceptionOut);
}

void ScriptingRunDefaultConstructor(ScriptingObjectPtr object)
{
    if (object == nullptr)
        return;
    ScriptingExceptionPtr exception = nullptr;
    ScriptingInvokeDefaultConstructor(object, &exception);
    if (exception != nullptr)
        LogScriptException(exception, 0);
}

// ---------------------------------------------------------------------------
// Exception records and stack traces

void ExtractExceptionInfo(ScriptingExceptionPtr exception, ExceptionInfo& info)
{
    // The exception must not be null: without the managed extractor, the record is filled from the
    // exception object's class.
    info = ExceptionToLogRecord(exception);
}

bool GetFileAndLineFromStackTrace(const std::string& stackTrace, int& line, std::string& file)
{
    // Results go into locals first, which is what keeps the caller's line and file unchanged on
    // failure.
    std::string foundFile;
    int foundLine = -1;
    ExtractFileAndLineFromStackTrace(stackTrace, GetWorkingDirectory(), foundFile, foundLine);
    if (foundLine == -1 && foundFile.empty())
        return false;
    file = std::move(foundFile);
    line = foundLine;
    return true;
}

void ConvertBackslashesToSlashes(std::string& text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
}

} // namespace Orvex
