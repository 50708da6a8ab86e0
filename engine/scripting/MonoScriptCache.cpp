/*
 * Builds the method table of a script class, keeps its reference count, and words the errors for
 * classes that cannot be used as scripts. BuildMonoScriptCache first asks the manager for a cache
 * under the class's hashed key. Otherwise it classifies the class and, only for behaviours and
 * scriptable objects, resolves and checks their methods. Methods are first gathered by name, then
 * looked up for the fixed slots and the engine messages, and a method that fails its signature
 * check leaves a null slot. The set of registered messages and the RPC callback are read while a
 * table is built, so both must be in place beforehand.
 */
#include "engine/scripting/MonoScriptCache.h"

#include "engine/base/Hash.h"
#include "engine/base/Log.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/Object.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/serialization/ScriptFieldCommands.h"

#include <mono/metadata/attrdefs.h>

namespace Orvex
{
namespace
{

// Error reports carry this text as their file, together with the literal line numbers passed at
// the call sites, so moving code around here does not change what the log shows.
const char kCacheFile[] = "Runtime/Mono/MonoScriptCache";
const int kScriptErrorMode = 2052;

// Indexed by MonoScriptMethodSlot, so the order must match that enum entry for entry. "Start" and
// "Main" stand here twice on purpose: slots 4 and 5 are the plain calls, slots 10 and 11 the
// coroutine ones, and CheckFixedSlot decides which of them a method may fill.
const char* const kFixedSlotNames[kScriptFixedSlotCount] = {
    "Update",
    "LateUpdate",
    "FixedUpdate",
    "Awake",
    "Start",
    "Main",
    "OnRenderObject",
    "OnEnable",
    "OnDisable",
    "OnDisableINTERNAL",
    "Start",
    "Main",
    "OnRenderImage",
    "OnDrawGizmos",
    "OnGUI",
    "OnValidate",
    "OnSerializeNetworkView",
    "OnNetworkInstantiate",
    "OnDestroy",
    "OnAudioFilterRead",
    "OnDidApplyAnimationProperties",
};

// Null until SetScriptRPCNameCallback is called, and FillMethodSlots then skips its attribute scan
// altogether.
ScriptRPCNameCallback s_RPCNameCallback = nullptr;

// What a signature error needs to name its source: the script asset, the manager and the class
// name, gathered once per build and passed down to each check.
struct ReportContext
{
    int scriptInstanceID;
    int managerInstanceID;
    std::string className;
};

void ReportScriptError(const ReportContext& context, const std::string& message, int line)
{
    ReportLogEntry(message.c_str(), 0, kCacheFile, line, kScriptErrorMode, context.scriptInstanceID,
                   context.managerInstanceID);
}

std::string ClassNameOf(ScriptingClassPtr klass)
{
    return klass != nullptr ? mono_class_get_name(klass) : "";
}

// Catches both forms of a generic: an instance such as List<int> by its type code, and an open
// definition by the backtick in its metadata name, as in "List`1". A plain class that derives from
// Base<int> matches neither test and stays usable.
bool IsGenericClass(ScriptingClassPtr klass)
{
    MonoType* type = mono_class_get_type(klass);
    return mono_type_get_type(type) == MONO_TYPE_GENERICINST ||
           std::string(mono_class_get_name(klass)).find('`') != std::string::npos;
}

// The order of the tests picks the reported reason, since the first match wins: an abstract
// generic class is reported as abstract. Null has to be handled first because the later tests read
// the class.
int DecideScriptType(ScriptingClassPtr klass, const CommonScriptingClasses& common)
{
    if (klass == nullptr)
        return kScriptTypeScriptMissing;
    // Metadata marks interfaces as abstract too, so they also end here, with the abstract code.
    if (mono_class_get_flags(klass) & MONO_TYPE_ATTR_ABSTRACT)
        return kScriptTypeClassIsAbstract;
    if (IsGenericClass(klass))
        return kScriptTypeClassIsGeneric;
    if (ScriptingClassIsSubclassOf(klass, common.Class(kCommonMonoBehaviour)))
        return kScriptTypeMonoBehaviourDerived;
    if (ScriptingClassIsSubclassOf(klass, common.Class(kCommonScriptableObject)))
        return kScriptTypeScriptableObjectDerived;
    return kScriptTypeNotDerived;
}

// The nearest engine class ID up the managed base chain; scriptable objects
// count as script components.
int ClassIDForScriptClass(ScriptingManager& manager, ScriptingClassPtr klass)
{
    // Tested at each level before the class ID lookup, so that a class derived from
    // ScriptableObject yields the behaviour ID. A chain that ends without a match, or a null
    // class, gives -1.
    ScriptingClassPtr scriptableObject = manager.GetCommonClasses().Class(kCommonScriptableObject);
    for (; klass != nullptr; klass = mono_class_get_parent(klass))
    {
        if (klass == scriptableObject)
            return kMonoBehaviourClassID;
        const int classID = manager.ScriptingClassToClassID(klass);
        if (classID != -1)
            return classID;
    }
    return -1;
}

// Requires the exact parameter count, then compares position by position. Reports at most one
// error, for the first mismatch, and returns false so that the caller leaves the slot empty.
bool CheckMethodParameters(const ReportContext& context, ScriptingMethod& method,
                           std::initializer_list<ScriptingClassPtr> expected)
{
    const char* methodName = ScriptingMethodGetName(method.monoMethod);
    const int count = static_cast<int>(expected.size());
    if (ScriptingMethodGetParameterCount(method.monoMethod) != count)
    {
        ReportScriptError(context,
                          LogFormat("Script error (%s): %s.\n", context.className.c_str(), methodName) +
                              LogFormat("%sThe function must have exactly %i parameters.\n%s", "", count,
                                        "The function will be ignored."),
                          132);
        return false;
    }
    ScriptingClassPtr systemObject = mono_get_object_class();
    int index = 0;
    for (ScriptingClassPtr wanted : expected)
    {
        ScriptingClassPtr parameter = ScriptingMethodGetParameterClass(method.monoMethod, index++);
        // The declared parameter may be the expected class, one of its bases or System.Object,
        // because the engine's argument can be passed as any of these. A parameter more derived
        // than the expected class is refused, since the argument need not be of that type.
        if (parameter == systemObject || ScriptingClassIsSubclassOf(wanted, parameter))
            continue;
        std::string names;
        for (ScriptingClassPtr name : expected)
            names += (names.empty() ? "" : " and ") + ClassNameOf(name);
        ReportScriptError(context,
                          LogFormat("Script error(%s): %s.\n", context.className.c_str(), methodName) +
                              "The function parameters have to be of type: " + names + ".\n" +
                              "The function will be ignored.",
                          162);
        return false;
    }
    return true;
}

ScriptingMethod* FindInNameMap(const MonoScriptCache& cache, const char* name)
{
    auto found = cache.methodsByName.find(name);
    return found != cache.methodsByName.end() ? found->second : nullptr;
}

// Returns the method if the engine can call it through this slot, otherwise null. Slots with
// arguments are handled in the switch; the rest fall through to the common rule of no parameters,
// with coroutines allowed only in the two coroutine slots.
ScriptingMethod* CheckFixedSlot(const ReportContext& context, const CommonScriptingClasses& common, int slot,
                                ScriptingMethod* method)
{
    switch (slot)
    {
    case kScriptRenderImageFilter:
        return CheckMethodParameters(context, *method,
                                     {common.Class(kCommonRenderTexture), common.Class(kCommonRenderTexture)})
                   ? method
                   : nullptr;
    case kScriptSerializeNetView:
        // Two signatures are valid here: the bit stream alone, or the stream followed by the
        // message info. Any count other than one is checked against the longer form, so the error
        // text names both types.
        if (ScriptingMethodGetParameterCount(method->monoMethod) == 1)
            return CheckMethodParameters(context, *method, {common.Class(kCommonBitStream)}) ? method : nullptr;
        return CheckMethodParameters(context, *method,
                                     {common.Class(kCommonBitStream), common.Class(kCommonNetworkMessageInfo)})
                   ? method
                   : nullptr;
    case kScriptNetworkInstantiate:
        return CheckMethodParameters(context, *method, {common.Class(kCommonNetworkMessageInfo)}) ? method : nullptr;
    case kScriptAudioFilterRead:
        return CheckMethodParameters(context, *method, {common.Class(kCommonFloatArray), common.Class(kCommonInt32)})
                   ? method
                   : nullptr;
    default:
        break;
    }

    const char* name = kFixedSlotNames[slot];
    if (ScriptingMethodGetParameterCount(method->monoMethod) != 0)
    {
        ReportScriptError(context, "Script error (" + context.className + "): " + name + "() can not take parameters.",
                          376);
        return nullptr;
    }
    // An IEnumerator Start is looked up for slots 4 and 10: slot 4 gets null without a report,
    // slot 10 gets the method. A void Start passes both lookups and fills both slots. For a name
    // with no coroutine slot, such as Update, returning IEnumerator is reported as an error.
    if (ScriptingMethodGetReturnClass(method->monoMethod) == common.Class(kCommonIEnumerator))
    {
        if (slot == kScriptCoroutineStart || slot == kScriptCoroutineMain)
            return method;
        if (slot != kScriptStart && slot != kScriptMain)
            ReportScriptError(context,
                              "Script error (" + context.className + "): " + name + "() can not be a coroutine.", 386);
        return nullptr;
    }
    return method;
}

// Tries the ways a single declared parameter can match what the message carries, from the named
// script class to the plain value types. Value types must match exactly, so a float message is not
// accepted by an int parameter.
bool MessageParameterAccepted(ScriptingManager& manager, const MessageIdentifier& message, ScriptingClassPtr parameter)
{
    const CommonScriptingClasses& common = manager.GetCommonClasses();
    const int type = message.parameterType;
    if (message.scriptParameterClass != nullptr &&
        parameter == GetBuiltinScriptingClass("OrvexEngine", message.scriptParameterClass, true))
        return true;
    if (parameter == mono_get_object_class())
        return true;
    if (type == kMessageCollision2D && parameter == common.Class(kCommonCollision2D))
        return true;
    if (type == kMessageCollision && parameter == common.Class(kCommonCollision))
        return true;
    // Between 0 and kMessageInt the parameter type is an engine class ID. The managed parameter is
    // mapped to its nearest engine class, which must be that class or derive from it.
    if (type > 0 && type < kMessageInt)
    {
        const int classID = ClassIDForScriptClass(manager, parameter);
        if (classID != -1 && Object::IsDerivedFromClassID(classID, type))
            return true;
    }
    return type == kMessageScriptObject || (type == kMessageBool && parameter == mono_get_boolean_class()) ||
           (type == kMessageIntAsFloat && parameter == mono_get_single_class()) ||
           (type == kMessageInt && parameter == mono_get_int32_class());
}

// Only words the error text. The order mirrors the kinds of parameter type: engine class IDs
// first, then the two collision types, then the script class name where the message has one.
std::string MessageParameterTypeName(const MessageIdentifier& message)
{
    if (message.parameterType > 0 && message.parameterType < kMessageInt)
        return Object::ClassIDToString(message.parameterType);
    if (message.parameterType == kMessageCollision2D)
        return "Collision2D";
    if (message.parameterType == kMessageCollision)
        return "Collision";
    return message.scriptParameterClass != nullptr ? message.scriptParameterClass : "";
}

// A handler may leave out the argument, so a method without parameters is accepted even when the
// message carries a value. One parameter is checked by type, and two or more are refused before
// any type is looked at.
ScriptingMethod* CheckMessageSlot(ScriptingManager& manager, const ReportContext& context,
                                  const MessageIdentifier& message, ScriptingMethod* method)
{
    const std::string header = std::string("Script error: ") + message.name + "\n";
    const char* trailer = "The message will be ignored.";
    const int count = ScriptingMethodGetParameterCount(method->monoMethod);
    if (count >= 2)
    {
        ReportScriptError(context, header + "The message must have 0 or 1 parameters.\n" + trailer, 204);
        return nullptr;
    }
    if (count == 0)
        return method;
    if (message.parameterType == kMessageNoParameter)
    {
        ReportScriptError(context, header + "The message may not have any parameters.\n" + trailer, 217);
        return nullptr;
    }
    if (MessageParameterAccepted(manager, message, ScriptingMethodGetParameterClass(method->monoMethod, 0)))
        return method;
    ReportScriptError(context,
                      header + "This message parameter has to be of type: " + MessageParameterTypeName(message) + "\n" +
                          trailer,
                      288);
    return nullptr;
}

// Runs for usable classes only, since it reads the class's methods. The name map is filled first
// because each later step looks methods up in it, including the RPC scan at the end.
void FillMethodSlots(ScriptingManager& manager, MonoScriptCache& cache, const ReportContext& context)
{
    std::vector<ScriptingMethod*> instanceMethods;
    manager.GetMethodRegistry().AllMethodsIn(cache.klass, instanceMethods, kSearchInstanceOnly);
    // The most derived class wins; within one class, the first method of a name.
    for (ScriptingMethod* method : instanceMethods)
        cache.methodsByName.try_emplace(ScriptingMethodGetName(method->monoMethod), method);

    MessageHandler& messages = GetMessageHandler();
    // The table gets its size here: with 30 registered messages it has 51 slots, and message 4
    // lives in slot 25. A message registered later has no slot in this cache, and GetMethod
    // answers null for it.
    cache.methods.assign(kScriptFixedSlotCount + messages.GetMessageCount(), nullptr);

    const CommonScriptingClasses& common = manager.GetCommonClasses();
    for (int slot = 0; slot < kScriptFixedSlotCount; ++slot)
    {
        if (ScriptingMethod* method = FindInNameMap(cache, kFixedSlotNames[slot]))
            cache.methods[slot] = CheckFixedSlot(context, common, slot, method);
    }
    for (int i = 0; i < messages.GetMessageCount(); ++i)
    {
        const MessageIdentifier& message = messages.GetIdentifier(i);
        // Messages not meant for scripts keep their null slot, so the numbering by message index
        // holds without gaps being closed.
        if ((message.options & MessageIdentifier::kSendToScripts) == 0)
            continue;
        if (ScriptingMethod* method = FindInNameMap(cache, message.name))
            cache.methods[kScriptFixedSlotCount + i] = CheckMessageSlot(manager, context, message, method);
    }

    ScriptingClassPtr rpc = common.Class(kCommonRPC);
    if (s_RPCNameCallback == nullptr || rpc == nullptr)
        return;
    for (const auto& [name, method] : cache.methodsByName)
    {
        // Mono hands back an attribute list that the caller has to free, or null when there is
        // nothing to read. The callback gets each marked name once per build; a cache that is
        // found again reports nothing.
        MonoCustomAttrInfo* attributes = mono_custom_attrs_from_method(method->monoMethod);
        if (attributes == nullptr)
            continue;
        if (mono_custom_attrs_has_attr(attributes, rpc))
            s_RPCNameCallback(name);
        mono_custom_attrs_free(attributes);
    }
}

} // namespace

// Hashes "assembly:namespace:name", so a class Player without a namespace in assembly Game gives
// "Game::Player". The key depends on names and not on the class pointer. Null classes all share
// the key of "ClassNotFound".
std::uint32_t BuildScriptCacheKey(ScriptingClassPtr klass)
{
    std::string text = "ClassNotFound";
    if (klass != nullptr)
    {
        MonoAssembly* assembly = mono_image_get_assembly(mono_class_get_image(klass));
        const char* assemblyName =
            assembly != nullptr ? mono_assembly_name_get_name(mono_assembly_get_name(assembly)) : "";
        text = LogFormat("%s:%s:%s", assemblyName, mono_class_get_namespace(klass), mono_class_get_name(klass));
    }
    return ComputeMurmurHash2(text.data(), text.size(), 0xd00dd00d);
}

MonoScriptCache* BuildMonoScriptCache(ScriptingClassPtr klass, bool, int contextInstanceID)
{
    MonoManager* manager = GetMonoManagerPtr();
    const std::uint32_t key = BuildScriptCacheKey(klass);
    if (manager != nullptr)
    {
        // A cache that is found is returned with its count unchanged, so the caller must Retain it
        // to keep it. Its methods are not checked again, and their signature errors are not
        // reported a second time.
        if (MonoScriptCache* existing = manager->FindScriptCache(key))
            return existing;
    }

    MonoScriptCache* cache = new MonoScriptCache();
    cache->klass = klass;
    cache->key = key;
    // Without a manager there are no common classes to compare with, so the cache keeps an empty
    // table and is marked as missing, whatever class was passed.
    if (manager == nullptr)
    {
        cache->scriptType = kScriptTypeScriptMissing;
        return cache;
    }
    cache->scriptType = DecideScriptType(klass, manager->GetCommonClasses());
    // For an unusable class the method table stays empty: GetMethod then returns null for any
    // slot, and the script type tells why.
    if (cache->scriptType != kScriptTypeMonoBehaviourDerived && cache->scriptType != kScriptTypeScriptableObjectDerived)
        return cache;

    FillMethodSlots(*manager, *cache, ReportContext{contextInstanceID, manager->GetInstanceID(), ClassNameOf(klass)});
    return cache;
}

// Frees only the field command lists, which exist only after their first use. The methods in the
// table are not deleted here.
MonoScriptCache::~MonoScriptCache()
{
    if (ScriptFieldCommandCache* commands = fieldCommands.load())
        DestroyScriptFieldCommandCache(commands);
}

// Counts first, then offers the cache to the manager. Since a new cache starts at 1, its first
// Retain brings it to 2.
void MonoScriptCache::Retain(MonoScriptCache* cache)
{
    cache->referenceCount.fetch_add(1);
    if (MonoManager* manager = GetMonoManagerPtr())
        manager->RegisterScriptCache(cache);
}

void MonoScriptCache::Release(MonoScriptCache* cache)
{
    // fetch_sub returns the count before the subtraction, so 1 means that nobody is left. A cache
    // built and retained once goes 1, 2, 1 and therefore takes the other path, where the manager
    // is told by key.
    if (cache->referenceCount.fetch_sub(1) == 1)
    {
        delete cache;
        return;
    }
    if (MonoManager* manager = GetMonoManagerPtr())
        manager->ReleaseScriptCache(cache->key);
}

// Slots 4 and 10 both answer "Start", and 5 and 11 both "Main". Message slots and negative numbers
// give an empty string.
const char* GetFixedScriptMethodName(int slot)
{
    return slot >= 0 && slot < kScriptFixedSlotCount ? kFixedSlotNames[slot] : "";
}

// Usable types and unknown codes give an empty string, so an empty result means there is nothing
// to report. An empty class name is shown as "Unknown".
std::string ScriptTypeErrorMessage(int scriptType, const std::string& className)
{
    const std::string name = className.empty() ? "Unknown" : className;
    switch (scriptType)
    {
    case kScriptTypeScriptMissing:
        return "The referenced script on this Behaviour is missing!";
    case kScriptTypeClassIsGeneric:
        return "The class named '" + name + "' is generic. Generic MonoBehaviours are not supported!";
    case kScriptTypeClassIsInterface:
        return "The class named '" + name + "' is an interface. The script can't be an interface!";
    case kScriptTypeClassIsAbstract:
        return "The class named '" + name + "' is abstract. The script class can't be abstract!";
    case kScriptTypeClassDoesNotExist:
        return "The class named '" + name + "' does not exist!";
    case kScriptTypeNotDerived:
        return "The class named '" + name + "' is not derived from MonoBehaviour or ScriptableObject!";
    case kScriptTypeClassNotInitialized:
        return "The class named '" + name + "' is not yet initialized!";
    default:
        return std::string();
    }
}

bool IsValidScriptType(int scriptType)
{
    // Relies on the usable types being the unbroken range 0 to 2 and on the error codes being
    // negative; a new type has to keep to that.
    return scriptType >= kScriptTypeMonoBehaviourDerived && scriptType <= kScriptTypeEditorScriptableObjectDerived;
}

// Takes effect for caches built from now on; names from tables that already exist are not
// replayed. Null turns the reporting off.
void SetScriptRPCNameCallback(ScriptRPCNameCallback callback)
{
    s_RPCNameCallback = callback;
}

} // namespace Orvex
