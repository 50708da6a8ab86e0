/*
 * Carries script RPC calls over a BitStream in both directions. The sending side picks each
 * argument's encoding from its runtime type and writes the values back to back, with no argument
 * count and no type tags. The receiving side finds the view named in the message info, looks
 * through the scripts of its game object for a marked method, and decodes the stream by that
 * method's declared parameter types. Both sides share one table of type names, so a change to how
 * a kind is written needs the same change where it is read.
 */
#include "engine/network/NetworkScriptRPC.h"
#include "engine/base/LinearBlockAllocator.h"

#include "engine/core/scene/GameObject.h"
#include "engine/network/NetworkView.h"
#include "engine/network/internal/NetworkLog.h"
#include "engine/network/internal/ScriptNetworkRecords.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{
// Longest string an RPC argument may carry, in bytes.
constexpr int32_t kMaxStringBytes = 4096;

// The kinds of argument that travel, by the runtime's type name.
enum class ArgKind
{
    kUnsupported,
    kBool,
    kInt,
    kFloat,
    kString,
    kPlayer,
    kViewID,
    kVector3,
    kQuaternion,
    kMessageInfo,
};

ArgKind KindOf(const char* typeName)
{
    // The names must have the form ClassName builds: namespace, a dot, then the class name. The
    // match is exact, so a type derived from or convertible to one of these is still unsupported.
    static const struct
    {
        const char* name;
        ArgKind kind;
    } kKinds[] = {
        {"System.Boolean", ArgKind::kBool},
        {"System.Int32", ArgKind::kInt},
        {"System.Single", ArgKind::kFloat},
        {"System.String", ArgKind::kString},
        {"OrvexEngine.NetworkPlayer", ArgKind::kPlayer},
        {"OrvexEngine.NetworkViewID", ArgKind::kViewID},
        {"OrvexEngine.Vector3", ArgKind::kVector3},
        {"OrvexEngine.Quaternion", ArgKind::kQuaternion},
        {"OrvexEngine.NetworkMessageInfo", ArgKind::kMessageInfo},
    };
    for (const auto& entry : kKinds)
        if (std::strcmp(entry.name, typeName) == 0)
            return entry.kind;
    return ArgKind::kUnsupported;
}

// Array element types that travel as raw bytes.
bool IsRawArrayElement(const char* typeName)
{
    // Strings are left out because their elements are references, and copying the array's memory
    // would send pointers. An element type added here must hold its whole value inline.
    for (const char* name :
         {"System.Boolean", "System.Byte", "System.Int32", "System.Single", "OrvexEngine.NetworkPlayer",
          "OrvexEngine.NetworkViewID", "OrvexEngine.Vector3", "OrvexEngine.Quaternion"})
        if (std::strcmp(name, typeName) == 0)
            return true;
    return false;
}

std::string ClassName(MonoClass* klass)
{
    return std::string(mono_class_get_namespace(klass)) + "." + mono_class_get_name(klass);
}

void WriteViewID(StatePacker& packer, const ScriptViewID& v)
{
    NetworkViewID id = FromScript(v);
    packer.Serialize(id);
}

bool EncodeValue(MonoObject* value, BitStream& out, std::string& error)
{
    if (value == nullptr)
    {
        error = "a null argument";
        return false;
    }
    MonoClass* klass = mono_object_get_class(value);
    const std::string name = ClassName(klass);
    // False makes this a writing packer; DecodeArguments passes true to read. The direct writes to
    // the stream below and the packer's writes land in the same stream, in call order.
    StatePacker packer(out, false, nullptr, nullptr);
    if (mono_class_get_rank(klass) == 1)
    {
        MonoClass* element = mono_class_get_element_class(klass);
        if (!IsRawArrayElement(ClassName(element).c_str()))
        {
            error = name;
            return false;
        }
        auto* array = reinterpret_cast<MonoArray*>(value);
        const int32_t count = int32_t(mono_array_length(array));
        const int32_t size = mono_class_array_element_size(element);
        // The element count goes first, then the array's memory in one piece. An int array of
        // three elements gives the count 3 followed by 3 * 4 = 12 bytes.
        out.WriteInt32(count);
        out.WriteBytes(reinterpret_cast<const uint8_t*>(mono_array_addr_with_size(array, size, 0)),
                       size_t(count) * size_t(size));
        return true;
    }
    // Only value types unbox; a string is the object itself.
    void* data = mono_class_is_valuetype(klass) ? mono_object_unbox(value) : nullptr;
    switch (KindOf(name.c_str()))
    {
    case ArgKind::kBool:
    {
        bool b = *static_cast<MonoBoolean*>(data) != 0;
        packer.Serialize(b);
        return true;
    }
    case ArgKind::kInt:
    // A player is a single 32-bit integer in memory, so it shares the integer's path here and when
    // decoding.
    case ArgKind::kPlayer:
        packer.Serialize(*static_cast<int32_t*>(data));
        return true;
    case ArgKind::kFloat:
        packer.Serialize(*static_cast<float*>(data), 0);
        return true;
    case ArgKind::kVector3:
        packer.Serialize(static_cast<float*>(data), 3, 0);
        return true;
    case ArgKind::kQuaternion:
        packer.Serialize(static_cast<float*>(data), 4, 0);
        return true;
    case ArgKind::kViewID:
        WriteViewID(packer, *static_cast<ScriptViewID*>(data));
        return true;
    case ArgKind::kString:
    {
        const std::string text = ScriptingStringToStdString(reinterpret_cast<MonoString*>(value));
        // The limit applies to the converted text, so it counts bytes and not characters.
        // DecodeArguments uses the same constant, which keeps a string accepted here within what
        // the receiver takes.
        if (text.size() > size_t(kMaxStringBytes))
        {
            error = "a string longer than 4096 bytes";
            return false;
        }
        out.WriteInt32(int32_t(text.size()));
        out.WriteBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
        return true;
    }
    // Message info lands here too, although KindOf knows it: it cannot be sent, because the
    // receiver fills it in from the arriving message.
    default:
        error = name;
        return false;
    }
}

// Decoded values live in a scratch arena freed after the call.
constexpr size_t kArgumentArenaBlock = 1024;
// Storage of one decoded value; large enough for every kind.
constexpr size_t kArgumentSlotBytes = 32;
static_assert(sizeof(ScriptMessageInfo) <= kArgumentSlotBytes && sizeof(ScriptViewID) <= kArgumentSlotBytes,
              "argument slot too small");

// Decodes the method's arguments; false when a type is not supported, the
// payload runs short or an array is larger than what remains.
bool DecodeArguments(MonoMethod* method, BitStream& in, const NetworkMessageInfo& info,
                     LinearBlockAllocator& arena, std::vector<void*>& args)
{
    MonoMethodSignature* signature = mono_method_signature(method);
    const uint32_t count = mono_signature_get_param_count(signature);
    // A method without parameters leaves this empty and reads nothing from the stream.
    args.assign(count, nullptr);
    StatePacker packer(in, true, nullptr, nullptr);
    // Mono walks the parameter list through this iterator, which must start as null and be kept
    // across the loop's passes.
    void* iterator = nullptr;
    for (uint32_t i = 0; i < count; ++i)
    {
        MonoType* type = mono_signature_get_params(signature, &iterator);
        MonoClass* klass = mono_class_from_mono_type(type);
        void* slot = arena.Allocate(kArgumentSlotBytes, 8);
        std::memset(slot, 0, kArgumentSlotBytes);
        // mono_runtime_invoke takes value types by address and reference types as the object
        // pointer itself. The slot therefore stays in place for values, while arrays and strings
        // replace this entry with their object.
        args[i] = slot;
        // Arrays are handled before the switch because an array class has a name of its own that
        // is not in the table; the element type decides instead.
        if (mono_type_get_type(type) == MONO_TYPE_SZARRAY)
        {
            MonoClass* element = mono_class_get_element_class(klass);
            if (!IsRawArrayElement(ClassName(element).c_str()))
                return false;
            int32_t n = 0;
            packer.Serialize(n);
            const size_t size = size_t(mono_class_array_element_size(element));
            // The length comes from the network, so it is compared with the bits that are left
            // before an array of that size is allocated. With n = 10 and 4-byte elements, 10 * 4 *
            // 8 = 320 bits must remain.
            if (!packer.ReadOK() || n < 0 || size_t(n) * size * 8 > in.UnreadBits())
                return false;
            MonoArray* array = mono_array_new(mono_domain_get(), element, uintptr_t(n));
            // An empty array skips the read but still arrives as an array of length zero, not as
            // null.
            if (n > 0 && !in.ReadBytes(reinterpret_cast<uint8_t*>(mono_array_addr_with_size(array, int(size), 0)),
                                       size_t(n) * size))
                return false;
            args[i] = array;
            continue;
        }
        switch (KindOf(ClassName(klass).c_str()))
        {
        case ArgKind::kBool:
        {
            bool b = false;
            packer.Serialize(b);
            *static_cast<MonoBoolean*>(slot) = b ? 1 : 0;
            break;
        }
        case ArgKind::kInt:
        case ArgKind::kPlayer:
            packer.Serialize(*static_cast<int32_t*>(slot));
            break;
        case ArgKind::kFloat:
            packer.Serialize(*static_cast<float*>(slot), 0);
            break;
        case ArgKind::kVector3:
            packer.Serialize(static_cast<float*>(slot), 3, 0);
            break;
        case ArgKind::kQuaternion:
            packer.Serialize(static_cast<float*>(slot), 4, 0);
            break;
        case ArgKind::kViewID:
        {
            NetworkViewID id;
            packer.Serialize(id);
            *static_cast<ScriptViewID*>(slot) = ToScript(id);
            break;
        }
        // Takes nothing from the stream, so a method may declare the message info at any position
        // without shifting the arguments around it.
        case ArgKind::kMessageInfo:
            *static_cast<ScriptMessageInfo*>(slot) = ToScript(info);
            break;
        case ArgKind::kString:
        {
            int32_t length = 0;
            std::string text;
            // The length is bounded on both sides and checked against the remaining bits before
            // the text is resized. A length of 5 needs 40 unread bits.
            if (in.ReadInt32(length) && length >= 0 && length <= kMaxStringBytes &&
                size_t(length) * 8 <= in.UnreadBits())
            {
                text.resize(size_t(length));
                in.ReadBytes(reinterpret_cast<uint8_t*>(text.data()), text.size());
                args[i] = CreateScriptingStringFromStdString(text);
            }
            else
                args[i] = nullptr; // an undecodable string arrives as null
            break;
        }
        default:
            return false;
        }
    }
    // Plain values are checked together here, after the loop. Bits left over are not an error, so
    // a method declaring fewer parameters than were sent can still be called.
    return packer.ReadOK();
}

// 1 found with the RPC attribute, 0 not in this script, -1 failed (reported).
int FindRPCMethod(Component* component, const std::string& name, ScriptingMethod*& method)
{
    if (component == nullptr || !component->IsDerivedFrom(kMonoBehaviourClassID))
    {
        NET_ERROR("RPC call failed because the observed object is not a script.");
        return -1;
    }
    auto& script = static_cast<MonoBehaviour&>(*component);
    method = script.FindMethod(name.c_str());
    if (method == nullptr)
    {
        // With a live instance the method is simply not in this script and the search may go on.
        // Without one the script never loaded, so nothing can be said about its methods and the
        // call fails.
        if (script.GetInstance() != nullptr)
            return 0;
        NET_ERROR("RPC call failed because the script couldn't be loaded. The function was '%s'.", name.c_str());
        return -1;
    }
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    MonoClass* rpc = common != nullptr ? common->Class(kCommonRPC) : nullptr;
    MonoCustomAttrInfo* attributes = mono_custom_attrs_from_method(method->monoMethod);
    // A method without any attributes gives a null block, and a missing RPC class counts as not
    // marked.
    const bool marked = attributes != nullptr && rpc != nullptr && mono_custom_attrs_has_attr(attributes, rpc);
    // The attribute block belongs to the caller, so it is freed here, ahead of both ways out
    // below.
    if (attributes != nullptr)
        mono_custom_attrs_free(attributes);
    if (marked)
        return 1;
    NET_ERROR("RPC call failed because the function '%s' in '%s' does not have the RPC attribute. You need to add the "
              "RPC attribute in front of the function declaration",
              name.c_str(), script.GetScriptFullClassName().c_str());
    return -1;
}

} // namespace

bool InvokeRPCMethod(MonoBehaviour& script, ScriptingMethod& method, BitStream& arguments,
                     const NetworkMessageInfo& info)
{
    // Must outlive the invocation: the entries of args for value types point into this arena.
    LinearBlockAllocator arena(kArgumentArenaBlock);
    std::vector<void*> args;
    if (!DecodeArguments(method.monoMethod, arguments, info, arena, args))
    {
        NET_ERROR("Failed to invoke arriving RPC method because the parameters didn't match the function "
                  "declaration. '%s' of '%s'.",
                  mono_method_get_name(method.monoMethod), script.GetScriptFullClassName().c_str());
        return false;
    }
    MonoObject* exception = nullptr;
    // With the last argument given, Mono hands a thrown exception back through it instead of
    // letting it unwind through this native code.
    MonoObject* result = mono_runtime_invoke(method.monoMethod, script.GetInstance(), args.data(), &exception);
    if (exception != nullptr)
    {
        LogScriptException(reinterpret_cast<ScriptingExceptionPtr>(exception), script.GetInstanceID());
        return false;
    }
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    MonoType* returned = mono_signature_get_return_type(mono_method_signature(method.monoMethod));
    // The declared return type is compared, not the class of the returned object. A method has to
    // declare exactly the IEnumerator class for its result to start as a coroutine.
    if (result != nullptr && common != nullptr &&
        mono_class_from_mono_type(returned) == common->Class(kCommonIEnumerator))
        script.StartCoroutineFromEnumerator(result);
    return true;
}

bool EncodeScriptRPCArguments(ScriptingArrayPtr arguments, BitStream& out, std::string& error)
{
    // A call without an argument array is valid and writes nothing.
    if (arguments == nullptr)
        return true;
    const uintptr_t count = mono_array_length(arguments);
    // For the arguments "hi" and 3 the stream gets the length 2, the two bytes of text, then the
    // integer 3. When an argument fails, those before it are already in the stream, so the caller
    // must not use what was written.
    for (uintptr_t i = 0; i < count; ++i)
        if (!EncodeValue(mono_array_get(arguments, MonoObject*, i), out, error))
            return false;
    return true;
}

bool InvokeRPC(GameObject& gameObject, const std::string& name, BitStream& arguments, const NetworkMessageInfo& info)
{
    // Decoding moves the read offset, so the start of the arguments is kept for a further attempt
    // on another script.
    const size_t start = arguments.ReadOffset();
    bool found = false;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        if (component == nullptr || !component->IsDerivedFrom(kMonoBehaviourClassID))
            continue;
        ScriptingMethod* method = nullptr;
        const int result = FindRPCMethod(component, name, method);
        // A method of the right name without the RPC attribute ends the search, even if a later
        // script has a marked one. The reason has been logged by then.
        if (result < 0)
            return false;
        if (result == 0)
            continue;
        found = true;
        // An earlier script may have consumed part of the arguments before its call failed; each
        // attempt has to decode from the first one.
        arguments.SetReadOffset(start);
        // Success stops the loop, so at most one script completes the call. A mismatch or an
        // exception moves on to the next script.
        if (InvokeRPCMethod(static_cast<MonoBehaviour&>(*component), *method, arguments, info))
            return true;
    }
    // Failed attempts have logged their own error, so this message is kept for the case where no
    // script had the method.
    if (!found)
        NET_ERROR("RPC call failed because the function '%s' does not exist in any script attached to'%s'",
                  name.c_str(), gameObject.GetName());
    return false;
}

void InvokeScriptRPC(void*, const std::string& name, BitStream& arguments, const NetworkMessageInfo& info)
{
    NetworkView* view = NetworkView::Find(info.viewID);
    if (view == nullptr || view->GetGameObjectPtr() == nullptr)
    {
        NET_ERROR("Could't invoke RPC function '%s' because the networkView '%s' doesn't exist", name.c_str(),
                  info.viewID.ToString().c_str());
        return;
    }
    // The result can be dropped because the failing paths in InvokeRPC log their reason.
    InvokeRPC(view->GetGameObject(), name, arguments, info);
}

} // namespace Orvex
