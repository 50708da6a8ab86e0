#include "engine/scripting/ScriptMethodWarmUp.h"

#include "engine/base/Thread.h"

#include "engine/scripting/RuntimeInternals.h"
#include "engine/scripting/ScriptMethodWarmUpChains.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/internal/ScriptGenericOwners.h"
#include "engine/scripting/internal/ScriptMethodCalls.h"

#include <mono/jit/jit.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/object.h>
#include <mono/metadata/profiler.h>
#include <mono/metadata/row-indexes.h>
#include <mono/metadata/threads.h>
#include <mono/metadata/tokentype.h>

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>


namespace Orvex
{
namespace
{

std::vector<MonoMethod*> SelectMethodsOf(ScriptingClassPtr klass, const ScriptGenericOwners& owners)
{
    std::vector<MonoMethod*> methods;
    if (owners.types.count(mono_class_get_type_token(klass) & 0x00ffffffu) != 0 || mono_class_is_enum(klass))
        return methods;
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        if (IsCompiledAlone(method, owners))
            methods.push_back(method);
    }
    return methods;
}

// The class of a type definition row (row 1 is the module's own type), left
// out while it has a static constructor the scripts have not run yet.
std::vector<MonoMethod*> SelectMethodsOf(ScriptingImagePtr image, int row, const ScriptGenericOwners& owners)
{
    if (owners.types.count(static_cast<std::uint32_t>(row)) != 0)
        return {};
    ScriptingClassPtr klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | static_cast<std::uint32_t>(row));
    if (klass == nullptr || mono_class_get_method_from_name(klass, ".cctor", 0) != nullptr)
        return {};
    return SelectMethodsOf(klass, owners);
}

// A generic definition of the class library made with actual types. Only the
// class library's: compiling a method may run the static constructors of the
// classes it uses, and a script class's constructor run early would change
// what the scripts see. The runtime's shared code for reference types is
// compiled for an instance over placeholders, named "T_REF" and the like:
// that one is compiled with its first actual instance.
bool IsGenericInstance(ScriptingClassPtr klass)
{
    if (mono_class_get_image(klass) != mono_get_corlib())
        return false;
    MonoType* type = mono_class_get_type(klass);
    if (mono_type_get_type(type) != MONO_TYPE_GENERICINST)
        return false;
    char* name = mono_type_get_name(type);
    const bool shared =
        name == nullptr || std::strstr(name, "_REF") != nullptr || std::strstr(name, "_INST") != nullptr;
    mono_free(name);
    return !shared;
}

// A class made from a generic definition (a dictionary of strings, its
// enumerator) has no row of its own in any image, so the worker meets it only
// once the scripts have: its first method compiled anywhere brings the rest.
struct GenericInstance
{
    ScriptingClassPtr klass;
    // Also the instances its methods return (the enumerator of a collection),
    // which the scripts would meet next: set for instances the scripts' own
    // calls brought, not for those the worker found.
    bool withReturned;
};

// A compiled method whose calls the worker follows, with how many calls it is
// from the compile that brought it.
struct FollowedMethod
{
    MonoMethod* method;
    int depth;
    bool swept; // brought by a compile of the worker's
};

// Classes whose static constructor the runtime compiled: their methods can
// be compiled from then on (the runtime waits for a constructor still running).
struct InitialisedClasses
{
    std::mutex mutex;
    std::condition_variable added;
    std::deque<ScriptingClassPtr> pending;
    std::deque<GenericInstance> instances;
    std::set<ScriptingClassPtr> instancesSeen;
    std::set<ScriptingClassPtr> instancesInitialised;
    // Classes whose static constructor the runtime compiled, on any thread.
    std::set<ScriptingClassPtr> constructed;
    // Methods the scripts' threads compiled (and the calls followed from
    // them), whose callees the worker compiles next: what they run soon.
    std::deque<FollowedMethod> followed;
    // Methods the worker and its helpers compiled, whose callees come after
    // the scripts' own: the generic instances, class-library methods and
    // internal calls of the code the images' sweep took.
    std::deque<FollowedMethod> swept;
    std::set<MonoMethod*> followSeen;
    // Followed methods with a callee left for a class whose static
    // constructor had not run: followed again once it has (the scripts'
    // compile of a method comes before its class's constructor).
    std::map<ScriptingClassPtr, std::vector<FollowedMethod>> waiting;
    bool stop = false;
};

// Calls followed this far from a method the scripts compiled, and from one
// the worker compiled.
constexpr int kFollowedCallDepth = 2;
constexpr int kSweptCallDepth = 2;
// Followed methods taken between two of the sweep's classes.
constexpr std::size_t kFollowedBetweenClasses = 16;
// A bound on the methods waiting to be followed while no worker takes them.
constexpr std::size_t kMostFollowed = 1 << 16;

InitialisedClasses& Initialised()
{
    static InitialisedClasses* classes = new InitialisedClasses();
    return *classes;
}

thread_local bool t_OnWarmUpWorker = false;
// Compiles the workers began: the runtime also says "done" for an internal
// call whose wrapper a helper compiled already, and that is no compile.
thread_local int t_CompileDepth = 0;
std::atomic<int> s_WorkerCompiles{0};

void OnCompileBegan(MonoProfiler*, MonoMethod*)
{
    ++t_CompileDepth;
}

void OnCompileFailed(MonoProfiler*, MonoMethod*)
{
    if (t_CompileDepth > 0)
        --t_CompileDepth;
}

void OnMethodCompiled(MonoProfiler*, MonoMethod* method, MonoJitInfo* info)
{
    bool began = false;
    if (t_CompileDepth > 0)
    {
        --t_CompileDepth;
        began = true;
        if (t_OnWarmUpWorker)
            s_WorkerCompiles.fetch_add(1, std::memory_order_relaxed);
    }
    ScriptingClassPtr klass = mono_method_get_class(method);
    const bool constructor = std::strcmp(mono_method_get_name(method), ".cctor") == 0;
    const bool instance = klass != nullptr && IsGenericInstance(klass);
    // A compile the scripts' own call made: its code resolved every call it
    // names. Code an ahead-of-time image held is reported under its generic
    // definition when shared, whose calls no context resolves.
    const bool follow =
        began && !t_OnWarmUpWorker && !(info != nullptr && IsAheadOfTimeCode(mono_jit_info_get_code_start(info)));
    if (!constructor && !instance && !follow)
        return;
    InitialisedClasses& classes = Initialised();
    std::lock_guard<std::mutex> lock(classes.mutex);
    if (follow && classes.followed.size() < kMostFollowed && classes.followSeen.insert(method).second)
    {
        classes.followed.push_back({method, 0, false});
        classes.added.notify_all();
    }
    if (constructor)
    {
        classes.constructed.insert(klass);
        auto waiting = classes.waiting.find(klass);
        if (waiting != classes.waiting.end())
        {
            for (const FollowedMethod& caller : waiting->second)
                (caller.swept ? classes.swept : classes.followed).push_back(caller);
            classes.waiting.erase(waiting);
            classes.added.notify_all();
        }
    }
    if (!constructor && !instance)
        return;
    if (constructor && !instance)
        classes.pending.push_back(klass);
    else if (constructor)
    {
        classes.instancesInitialised.insert(klass);
        classes.instances.push_back({klass, false});
    }
    else if (classes.instancesSeen.insert(klass).second)
        classes.instances.push_back({klass, !t_OnWarmUpWorker});
    else
        return;
    classes.added.notify_all();
}

struct WarmUp
{
    std::thread thread;
    std::vector<std::thread> helpers;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    int helpersRunning = 0;
};

WarmUp* s_WarmUp = nullptr;
std::mutex s_WarmUpMutex;

// The virtual method of the class library's deepest vtable (the reflection
// type's, which overrides most of what a type answers).
MonoMethod* DeepestVirtualMethod()
{
    ScriptingClassPtr type = mono_class_from_name(mono_get_corlib(), "System", "RuntimeType");
    if (type == nullptr)
        return nullptr;
    MonoMethod* deepest = nullptr;
    int deepestSlot = -1;
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(type, &iterator))
    {
        std::uint32_t implementation = 0;
        if ((mono_method_get_flags(method, &implementation) & MONO_METHOD_ATTR_VIRTUAL) == 0)
            continue;
        const int slot = mono_method_get_vtable_index(method);
        if (slot > deepestSlot)
        {
            deepestSlot = slot;
            deepest = method;
        }
    }
    return deepest;
}

// Grows the runtime's cache of delegate entries (above) once, on the scripts'
// thread before any worker starts, to the deepest vtable slot there is: the
// workers' compiles and the scripts' then fill it side by side, and it does
// not grow under them.
void ReserveDelegateVirtualInvokeCache()
{
    static bool reserved = false;
    if (reserved)
        return;
    ScriptingClassPtr action = mono_class_from_name(mono_get_corlib(), "System", "Action");
    MonoMethod* invoke = action != nullptr ? mono_class_get_method_from_name(action, "Invoke", 0) : nullptr;
    MonoMethod* deepest = DeepestVirtualMethod();
    if (invoke == nullptr || deepest == nullptr)
        return;
    // Past the slots the runtime makes code for, it only grows the cache.
    mono_get_delegate_virtual_invoke_impl(mono_method_signature(invoke), deepest);
    reserved = true;
}

// With follow set (the images' own methods), the direct calls of each method
// compiled are followed once the scripts' own compiles have been.
void Compile(WarmUp* warmUp, const std::vector<MonoMethod*>& methods, bool follow)
{
    for (MonoMethod* method : methods)
    {
        if (warmUp->stop.load(std::memory_order_relaxed))
            return;
        // A method the runtime cannot compile fails again at its call, where it is reported.
        if (mono_compile_method(method) == nullptr || !follow)
            continue;
        InitialisedClasses& classes = Initialised();
        std::lock_guard<std::mutex> lock(classes.mutex);
        if (classes.swept.size() < kMostFollowed && classes.followSeen.insert(method).second)
            classes.swept.push_back({method, kFollowedCallDepth - kSweptCallDepth, true});
    }
}

// Takes the next class whose static constructor ran. Null when there is none
// or the worker stops.
ScriptingClassPtr NextInitialisedClass(WarmUp* warmUp)
{
    InitialisedClasses& classes = Initialised();
    std::lock_guard<std::mutex> lock(classes.mutex);
    if (classes.pending.empty() || warmUp->stop.load())
        return nullptr;
    ScriptingClassPtr klass = classes.pending.front();
    classes.pending.pop_front();
    return klass;
}

// The next generic instance to warm, with whether its static constructor (if
// it has one) has run. False when there is none or the worker stops.
bool NextGenericInstance(WarmUp* warmUp, GenericInstance& next, bool& initialised)
{
    InitialisedClasses& classes = Initialised();
    std::lock_guard<std::mutex> lock(classes.mutex);
    if (classes.instances.empty() || warmUp->stop.load())
        return false;
    next = classes.instances.front();
    classes.instances.pop_front();
    initialised = classes.instancesInitialised.count(next.klass) != 0;
    return true;
}

void NoteReturnedInstance(MonoMethod* method)
{
    MonoMethodSignature* signature = mono_method_signature(method);
    MonoType* returned = signature != nullptr ? mono_signature_get_return_type(signature) : nullptr;
    if (returned == nullptr || mono_type_get_type(returned) != MONO_TYPE_GENERICINST)
        return;
    ScriptingClassPtr klass = mono_class_from_mono_type(returned);
    if (klass == nullptr || !IsGenericInstance(klass))
        return;
    InitialisedClasses& classes = Initialised();
    std::lock_guard<std::mutex> lock(classes.mutex);
    if (classes.instancesSeen.insert(klass).second)
        classes.instances.push_back({klass, false});
}

// A delegate's invoke: the runtime's, with no code of its own.
bool IsDelegateInvoke(MonoMethod* method)
{
    ScriptingClassPtr klass = mono_method_get_class(method);
    return klass != nullptr && mono_class_is_delegate(klass) &&
           std::strcmp(mono_method_get_name(method), "Invoke") == 0;
}

// What a call to a delegate's invoke runs: a wrapper of the runtime's, one a
// signature, for a delegate whose calls take no faster path.
MonoMethod* DelegateInvokeWrapper(MonoMethod* invoke)
{
    MonoMethod* wrapper = mono_marshal_get_delegate_invoke(invoke, nullptr);
    return wrapper != nullptr ? wrapper : invoke;
}

// The methods of a generic instance that compile alone (no generic methods of
// their own), none while its static constructor has not run.
std::vector<MonoMethod*> SelectInstanceMethods(const GenericInstance& instance, bool initialised,
                                               const ScriptGenericOwners& owners)
{
    std::vector<MonoMethod*> methods;
    if (!initialised && mono_class_get_method_from_name(instance.klass, ".cctor", 0) != nullptr)
        return methods;
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(instance.klass, &iterator))
    {
        if (IsDelegateInvoke(method))
        {
            methods.push_back(DelegateInvokeWrapper(method));
            continue;
        }
        if (std::strcmp(mono_method_get_name(method), ".cctor") == 0 || !IsCompiledAlone(method, owners))
            continue;
        methods.push_back(method);
        if (instance.withReturned)
            NoteReturnedInstance(method);
    }
    return methods;
}

// Whether the type spec's signature may hold a type parameter (a generic
// instance inside the image's own generic code, which compiles only with its
// owner). Any byte of the parameter codes counts: one that is part of a token
// only leaves a closed instance out.
bool MayBeOpen(const char* signature, std::uint32_t size)
{
    return std::any_of(signature, signature + size,
                       [](char byte) {
                           return byte == static_cast<char>(MONO_TYPE_VAR) || byte == static_cast<char>(MONO_TYPE_MVAR);
                       });
}

// A class-library generic instance the image names at this type spec row (a
// list of points, a dictionary of numbers to players), the first time any
// worker meets it; null otherwise.
ScriptingClassPtr ClaimNamedGenericInstance(ScriptingImagePtr image, const MonoTableInfo* specs, int row)
{
    const std::uint32_t index = mono_metadata_decode_row_col(specs, row - 1, MONO_TYPESPEC_SIGNATURE);
    const char* end = nullptr;
    const std::uint32_t size = mono_metadata_decode_blob_size(mono_metadata_blob_heap(image, index), &end);
    if (size == 0 || static_cast<unsigned char>(end[0]) != MONO_TYPE_GENERICINST || MayBeOpen(end, size))
        return nullptr;
    ScriptingClassPtr klass = mono_class_get(image, MONO_TOKEN_TYPE_SPEC | static_cast<std::uint32_t>(row));
    if (klass == nullptr || !IsGenericInstance(klass))
        return nullptr;
    InitialisedClasses& classes = Initialised();
    std::lock_guard<std::mutex> lock(classes.mutex);
    return classes.instancesSeen.insert(klass).second ? klass : nullptr;
}

// The next method whose calls to follow, the scripts' compiles first. False
// when there is none or the worker stops.
bool NextFollowed(WarmUp* warmUp, FollowedMethod& next)
{
    InitialisedClasses& classes = Initialised();
    std::lock_guard<std::mutex> lock(classes.mutex);
    if (warmUp->stop.load())
        return false;
    std::deque<FollowedMethod>& queue = classes.followed.empty() ? classes.swept : classes.followed;
    if (queue.empty())
        return false;
    next = queue.front();
    queue.pop_front();
    return true;
}

// Code shared by the instances over reference types names placeholders, not
// the types a call will have: its callees are left to their calls.
bool IsSharedCode(MonoMethod* method)
{
    char* name = mono_method_full_name(method, 1);
    const bool shared = name == nullptr || std::strstr(name, "_REF") != nullptr ||
                        std::strstr(name, "_INST") != nullptr || std::strstr(name, "GSHAREDVT") != nullptr;
    mono_free(name);
    return shared;
}

// Whether row (1-based) is a row of the table.
bool IsRowOf(const MonoTableInfo* table, std::uint32_t row)
{
    return table != nullptr && row != 0 && static_cast<int>(row) <= mono_table_info_get_rows(table);
}

// The row, in the table of the given parent kind (a type reference or a type
// specification), of the type a field reference names its field on; 0 for a
// token of no field reference or a parent of another kind.
std::uint32_t FieldReferenceParent(ScriptingImagePtr image, std::uint32_t field, std::uint32_t kind, int table)
{
    const MonoTableInfo* references = mono_image_get_table_info(image, MONO_TABLE_MEMBERREF);
    if ((field & 0xff000000u) != MONO_TOKEN_MEMBER_REF || !IsRowOf(references, field & 0x00ffffffu))
        return 0;
    const std::uint32_t parent =
        mono_metadata_decode_row_col(references, static_cast<int>(field & 0x00ffffffu) - 1, MONO_MEMBERREF_CLASS);
    const std::uint32_t row = parent >> MONO_MEMBERREF_PARENT_BITS;
    if ((parent & MONO_MEMBERREF_PARENT_MASK) != kind || !IsRowOf(mono_image_get_table_info(image, table), row))
        return 0;
    return row;
}

// The class whose static field the token names through another image's type
// (a type of the class library, the engine or a script assembly the worker
// met), found by name in that image; null when it is named otherwise or not
// found. Read from the metadata and found by name: resolving a reference
// that fails is fatal to the runtime.
ScriptingClassPtr ReferencedFieldOwner(ScriptingImagePtr image, std::uint32_t field,
                                       const std::map<ScriptingImagePtr, ScriptGenericOwners>& known)
{
    const std::uint32_t type = FieldReferenceParent(image, field, MONO_MEMBERREF_PARENT_TYPEREF, MONO_TABLE_TYPEREF);
    if (type == 0)
        return nullptr;
    std::uint32_t columns[MONO_TYPEREF_SIZE];
    mono_metadata_decode_row(mono_image_get_table_info(image, MONO_TABLE_TYPEREF), static_cast<int>(type) - 1, columns,
                             MONO_TYPEREF_SIZE);
    const MonoTableInfo* assemblies = mono_image_get_table_info(image, MONO_TABLE_ASSEMBLYREF);
    const std::uint32_t assembly = columns[MONO_TYPEREF_SCOPE] >> MONO_RESOLUTION_SCOPE_BITS;
    if ((columns[MONO_TYPEREF_SCOPE] & MONO_RESOLUTION_SCOPE_MASK) != MONO_RESOLUTION_SCOPE_ASSEMBLYREF ||
        !IsRowOf(assemblies, assembly))
        return nullptr;
    const char* name = mono_metadata_string_heap(
        image, mono_metadata_decode_row_col(assemblies, static_cast<int>(assembly) - 1, MONO_ASSEMBLYREF_NAME));
    ScriptingImagePtr target =
        std::strcmp(name, mono_image_get_name(mono_get_corlib())) == 0 ? mono_get_corlib() : nullptr;
    for (auto it = known.begin(); target == nullptr && it != known.end(); ++it)
        if (std::strcmp(name, mono_image_get_name(it->first)) == 0)
            target = it->first;
    if (target == nullptr)
        return nullptr;
    return mono_class_from_name(target, mono_metadata_string_heap(image, columns[MONO_TYPEREF_NAMESPACE]),
                                mono_metadata_string_heap(image, columns[MONO_TYPEREF_NAME]));
}

// Whether the field token names a field of the code's own generic class
// through an instance of it, as a generic class's code names its statics:
// read from the metadata alone (resolving another image's reference may
// fail, which the runtime treats as fatal).
bool NamesOwnGenericField(ScriptingImagePtr image, std::uint32_t field, ScriptingClassPtr owner)
{
    const std::uint32_t spec = FieldReferenceParent(image, field, MONO_MEMBERREF_PARENT_TYPESPEC, MONO_TABLE_TYPESPEC);
    if (spec == 0)
        return false;
    const char* signature = mono_metadata_blob_heap(
        image, mono_metadata_decode_row_col(mono_image_get_table_info(image, MONO_TABLE_TYPESPEC),
                                            static_cast<int>(spec) - 1, MONO_TYPESPEC_SIGNATURE));
    const std::uint32_t size = mono_metadata_decode_blob_size(signature, &signature);
    if (size < 3 || static_cast<unsigned char>(signature[0]) != MONO_TYPE_GENERICINST ||
        (static_cast<unsigned char>(signature[1]) != MONO_TYPE_CLASS &&
         static_cast<unsigned char>(signature[1]) != MONO_TYPE_VALUETYPE))
        return false;
    const std::uint32_t definition = mono_metadata_decode_value(signature + 2, &signature);
    return (definition & MONO_TYPEDEFORREF_MASK) == MONO_TYPEDEFORREF_TYPEDEF && mono_class_get_image(owner) == image &&
           (definition >> MONO_TYPEDEFORREF_BITS) == (mono_class_get_type_token(owner) & 0x00ffffffu);
}

// Whether the class has no static constructor or the runtime compiled it
// (it ran, or is running on the thread that compiled it).
bool HasRunConstructor(ScriptingClassPtr klass)
{
    if (mono_class_get_method_from_name(klass, ".cctor", 0) == nullptr)
        return true;
    InitialisedClasses& classes = Initialised();
    std::lock_guard<std::mutex> lock(classes.mutex);
    return classes.constructed.count(klass) != 0;
}

// A generic definition (its code shared, as an ahead-of-time image reports
// it) or a callee resolved in its context names type parameters that no
// context closes: the compiler asserts on such a method.
bool NamesGenericParameter(MonoType* type)
{
    switch (mono_type_get_type(type))
    {
    case MONO_TYPE_VAR:
    case MONO_TYPE_MVAR:
        return true;
    case MONO_TYPE_SZARRAY:
        return NamesGenericParameter(mono_class_get_type(mono_type_get_class(type)));
    default:
        return false;
    }
}

bool HasOpenSignature(MonoMethod* method)
{
    MonoMethodSignature* signature = mono_method_signature(method);
    if (signature == nullptr || NamesGenericParameter(mono_signature_get_return_type(signature)))
        return true;
    void* iterator = nullptr;
    while (MonoType* parameter = mono_signature_get_params(signature, &iterator))
    {
        if (NamesGenericParameter(parameter))
            return true;
    }
    return false;
}

// A callee the worker may compile: code of its own, whole types, and a class
// whose static constructor, if it has one, the scripts have run, as have
// those of the classes whose static fields its code names (the class
// library's run on the worker, as the chains' do). A callee refused for a
// constructor that has not run names its class in waitingOn.
bool MayCompileCallee(MonoMethod* callee, bool genericMethodInstance,
                      std::map<ScriptingImagePtr, ScriptGenericOwners>& owners, ScriptingClassPtr& waitingOn)
{
    waitingOn = nullptr;
    ScriptingClassPtr klass = mono_method_get_class(callee);
    // An array's constructors and accessors are the runtime's own: compiling
    // one asks for an internal call that does not exist.
    if (klass == nullptr || mono_class_get_rank(klass) > 0)
        return false;
    // A generic internal call (Array.GetGenericValueImpl<T>) is reached only
    // through the wrapper its caller makes; asked for alone, the runtime's
    // look-up of its ahead-of-time code recurses until the stack runs out.
    std::uint32_t implementation = 0;
    mono_method_get_flags(callee, &implementation);
    if (genericMethodInstance && (implementation & MONO_METHOD_IMPL_ATTR_INTERNAL_CALL) != 0)
        return false;
    if (HasOpenSignature(callee))
        return false;
    ScriptingImagePtr image = mono_class_get_image(klass);
    auto known = owners.find(image);
    if (known == owners.end())
        known = owners.emplace(image, FindScriptGenericOwners(image)).first;
    const bool instanceClass = mono_type_get_type(mono_class_get_type(klass)) == MONO_TYPE_GENERICINST;
    if (!instanceClass && known->second.types.count(mono_class_get_type_token(klass) & 0x00ffffffu) != 0)
        return false;
    // A delegate's invoke has no code of its own: its wrapper is compiled for it.
    // A generic method's instance has its definition's row: only its kind is asked.
    if (!IsDelegateInvoke(callee) &&
        !IsCompiledAlone(callee, genericMethodInstance ? ScriptGenericOwners{} : known->second))
        return false;
    if ((genericMethodInstance || instanceClass) && IsSharedCode(callee))
        return false;
    if (image == mono_get_corlib())
        return !IsClassLibraryTimerClass(klass);
    if (!HasRunConstructor(klass))
    {
        waitingOn = klass;
        return false;
    }
    // Compiling code that reads a class's static field runs that class's
    // constructor too: only fields of the image's own classes whose
    // constructor ran (or that have none) are taken, the class library's,
    // and a generic class's own, whose constructor ran above.
    for (const std::uint32_t field : ReadMethodCodeTokens(callee).staticFields)
    {
        if (instanceClass && NamesOwnGenericField(image, field, klass))
            continue;
        ScriptingClassPtr owner = nullptr;
        if ((field & 0xff000000u) == MONO_TOKEN_FIELD_DEF)
        {
            const std::uint32_t row = mono_metadata_typedef_from_field(image, field & 0x00ffffffu);
            owner = row != 0 ? mono_class_get(image, MONO_TOKEN_TYPE_DEF | row) : nullptr;
        }
        else
            owner = ReferencedFieldOwner(image, field, owners);
        if (owner == nullptr)
            return false;
        if (mono_class_get_image(owner) == mono_get_corlib())
            continue;
        if (!HasRunConstructor(owner))
        {
            waitingOn = owner;
            return false;
        }
    }
    return true;
}

// The methods of a generic class of the scripts made with actual types, once
// its static constructor ran: those the worker may compile as a callee.
std::vector<MonoMethod*> SelectConstructedInstanceMethods(ScriptingClassPtr klass,
                                                          std::map<ScriptingImagePtr, ScriptGenericOwners>& owners)
{
    std::vector<MonoMethod*> methods;
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        ScriptingClassPtr waitingOn = nullptr;
        if (std::strcmp(mono_method_get_name(method), ".cctor") != 0 &&
            MayCompileCallee(method, false, owners, waitingOn))
            methods.push_back(method);
    }
    return methods;
}

// The caller is followed again once each class's constructor has run; at
// once for one that ran since its callee was refused.
void WaitForConstructors(const FollowedMethod& caller, const std::set<ScriptingClassPtr>& classesWaitedFor)
{
    InitialisedClasses& classes = Initialised();
    std::lock_guard<std::mutex> lock(classes.mutex);
    for (ScriptingClassPtr klass : classesWaitedFor)
    {
        if (classes.constructed.count(klass) != 0)
            (caller.swept ? classes.swept : classes.followed).push_back(caller);
        else
            classes.waiting[klass].push_back(caller);
    }
}

// The collection interface of an array type, which its list interface brings.
ScriptingClassPtr ArrayCollectionInterface(ScriptingClassPtr array)
{
    void* lists = nullptr;
    while (ScriptingClassPtr list = mono_class_get_interfaces(array, &lists))
    {
        if (std::strcmp(mono_class_get_name(list), "IList`1") != 0)
            continue;
        void* inherited = nullptr;
        while (ScriptingClassPtr face = mono_class_get_interfaces(list, &inherited))
            if (std::strcmp(mono_class_get_name(face), "ICollection`1") == 0)
                return face;
    }
    return nullptr;
}

// A list made from or grown by a collection asks it for its count and its
// copy; for an array the runtime makes wrappers of the array type's own for
// those, compiled at their first call. Compiles them for the list's item
// array, once per array type.
void WarmListArrayCopies(MonoMethod* callee, std::set<ScriptingClassPtr>& arraysWarmed)
{
    ScriptingClassPtr list = mono_method_get_class(callee);
    if (list == nullptr || mono_class_get_image(list) != mono_get_corlib() ||
        std::strcmp(mono_class_get_name(list), "List`1") != 0 ||
        mono_type_get_type(mono_class_get_type(list)) != MONO_TYPE_GENERICINST || IsSharedCode(callee))
        return;
    const char* name = mono_method_get_name(callee);
    if (std::strcmp(name, ".ctor") != 0 && std::strcmp(name, "AddRange") != 0 && std::strcmp(name, "InsertRange") != 0)
        return;
    MonoClassField* items = mono_class_get_field_from_name(list, "_items");
    ScriptingClassPtr array = items != nullptr ? mono_class_from_mono_type(mono_field_get_type(items)) : nullptr;
    if (array == nullptr || mono_class_get_rank(array) != 1 || !arraysWarmed.insert(array).second)
        return;
    MonoArray* sample = mono_array_new(mono_domain_get(), mono_class_get_element_class(array), 0);
    if (sample == nullptr)
        return;
    ScriptingClassPtr collection = ArrayCollectionInterface(array);
    if (collection == nullptr)
        return;
    for (const auto& [method, arguments] : {std::pair<const char*, int>{"get_Count", 0}, {"CopyTo", 2}})
    {
        MonoMethod* declared = mono_class_get_method_from_name(collection, method, arguments);
        MonoMethod* own = declared != nullptr
                              ? mono_object_get_virtual_method(reinterpret_cast<MonoObject*>(sample), declared)
                              : nullptr;
        if (own != nullptr)
            mono_compile_method(own);
    }
}

// Compiles the callees of the methods the scripts compiled, and theirs in
// turn a few calls deep, resolved with each caller's own generic types: the
// generic methods, generic classes of the scripts and class-library methods
// the images' sweep never takes.
void FollowCalls(WarmUp* warmUp, std::map<ScriptingImagePtr, ScriptGenericOwners>& owners,
                 std::set<ScriptingClassPtr>& arraysWarmed, std::size_t most)
{
    FollowedMethod next{};
    for (std::size_t taken = 0; taken < most && NextFollowed(warmUp, next); ++taken)
    {
        if (IsSharedCode(next.method) || HasOpenSignature(next.method))
            continue;
        ScriptingImagePtr image = mono_class_get_image(mono_method_get_class(next.method));
        MonoGenericContext* context = mono_method_get_context(next.method);
        std::set<ScriptingClassPtr> waitingOn;
        for (const std::uint32_t token : CalledMethodTokens(next.method))
        {
            if (warmUp->stop.load(std::memory_order_relaxed))
                return;
            // The caller compiled, so each of its calls resolves in its context.
            MonoMethod* callee = mono_get_method_full(image, token, nullptr, context);
            if (callee == nullptr)
                continue;
            WarmListArrayCopies(callee, arraysWarmed);
            ScriptingClassPtr constructorFirst = nullptr;
            if (!MayCompileCallee(callee, (token & 0xff000000u) == MONO_TOKEN_METHOD_SPEC, owners, constructorFirst))
            {
                if (constructorFirst != nullptr)
                    waitingOn.insert(constructorFirst);
                continue;
            }
            mono_compile_method(IsDelegateInvoke(callee) ? DelegateInvokeWrapper(callee) : callee);
            if (next.depth + 1 >= kFollowedCallDepth)
                continue;
            InitialisedClasses& classes = Initialised();
            std::lock_guard<std::mutex> lock(classes.mutex);
            std::deque<FollowedMethod>& queue = next.swept ? classes.swept : classes.followed;
            if (queue.size() < kMostFollowed && classes.followSeen.insert(callee).second)
                queue.push_back({callee, next.depth + 1, next.swept});
        }
        if (!waitingOn.empty())
            WaitForConstructors(next, waitingOn);
    }
}

void Run(WarmUp* warmUp, std::vector<ScriptingImagePtr> images, MonoDomain* domain)
{
    t_OnWarmUpWorker = true;
    pthread_setname_np(pthread_self(), "ScriptWarmUp");
    // Below the main thread: it only takes time the frames leave.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
    // Not held across the waits, which run detached from the runtime.
    const bool attached = mono_thread_attach(domain) != nullptr;
    std::map<ScriptingImagePtr, ScriptGenericOwners> owners;
    for (ScriptingImagePtr image : images)
        owners[image] = FindScriptGenericOwners(image);
    std::set<ScriptingClassPtr> warmed;
    // Of every image the followed calls reach, the class library's included.
    std::map<ScriptingImagePtr, ScriptGenericOwners> calleeOwners;
    std::set<ScriptingClassPtr> arraysWarmed;
    const auto warmInitialised = [&](bool wait)
    {
        if (wait)
        {
            // Most of the race the worker has nothing to do: collections leave it be meanwhile.
            InitialisedClasses& classes = Initialised();
            auto waitForClasses = [&]
            {
                std::unique_lock<std::mutex> lock(classes.mutex);
                classes.added.wait(lock,
                                   [&]
                                   {
                                       return !classes.pending.empty() || !classes.instances.empty() ||
                                              !classes.followed.empty() || !classes.swept.empty() || classes.stop;
                                   });
            };
            WaitOutsideScriptRuntime(waitForClasses);
        }
        // Between two of the sweep's classes a few: the start's first frames
        // bring thousands, and the sweep holds what the next frames call.
        FollowCalls(warmUp, calleeOwners, arraysWarmed, wait ? SIZE_MAX : kFollowedBetweenClasses);
        while (ScriptingClassPtr klass = NextInitialisedClass(warmUp))
        {
            const auto image = owners.find(mono_class_get_image(klass));
            if (image == owners.end() || !warmed.insert(klass).second)
                continue;
            const bool instance = mono_type_get_type(mono_class_get_type(klass)) == MONO_TYPE_GENERICINST;
            Compile(warmUp,
                    instance ? SelectConstructedInstanceMethods(klass, calleeOwners)
                             : SelectMethodsOf(klass, image->second),
                    true);
        }
        GenericInstance instance{};
        bool initialised = false;
        while (NextGenericInstance(warmUp, instance, initialised))
        {
            ScriptingImagePtr image = mono_class_get_image(instance.klass);
            auto known = owners.find(image);
            if (known == owners.end())
                known = owners.emplace(image, FindScriptGenericOwners(image)).first;
            Compile(warmUp, SelectInstanceMethods(instance, initialised, known->second), false);
        }
    };
    // Few and each met in one call: before the scripts' own methods.
    Compile(warmUp, SelectClassLibraryChainMethods(), false);
    for (ScriptingImagePtr image : images)
    {
        const ScriptGenericOwners& generic = owners[image];
        const int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
        for (int row = 2; row <= rows && !warmUp->stop.load(std::memory_order_relaxed); ++row)
        {
            warmInitialised(false);
            Compile(warmUp, SelectMethodsOf(image, row, generic), true);
        }
    }
    {
        std::lock_guard<std::mutex> lock(warmUp->mutex);
        warmUp->done = true;
        warmUp->finished.notify_all();
    }
    while (!warmUp->stop.load())
        warmInitialised(true);
    if (attached)
        mono_thread_detach(mono_thread_current());
}

// Helpers compile every helpers-th class of the images beside the worker, so
// the code a race runs is ready before the race rather than some minutes in.
// They take no classes with a static constructor, as the worker; what they
// compiled the worker finds ready, at the cost of a look-up.
void RunHelper(WarmUp* warmUp, std::vector<ScriptingImagePtr> images, MonoDomain* domain, int index, int helpers)
{
    t_OnWarmUpWorker = true;
    pthread_setname_np(pthread_self(), "ScriptWarmUp+");
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
    MonoThread* thread = mono_thread_attach(domain);
    // First the class-library generic instances the images name, so that a
    // script's first list of points finds its code ready. Their static
    // constructors are the class library's (a list's empty array), which see
    // nothing of the scripts' state: the helper runs them.
    const ScriptGenericOwners library = FindScriptGenericOwners(mono_get_corlib());
    for (ScriptingImagePtr image : images)
    {
        const MonoTableInfo* specs = mono_image_get_table_info(image, MONO_TABLE_TYPESPEC);
        const int rows = specs != nullptr ? mono_table_info_get_rows(specs) : 0;
        for (int row = 1 + index; row <= rows && !warmUp->stop.load(std::memory_order_relaxed); row += helpers)
        {
            ScriptingClassPtr klass = ClaimNamedGenericInstance(image, specs, row);
            if (klass == nullptr)
                continue;
            if (mono_class_get_method_from_name(klass, ".cctor", 0) != nullptr)
            {
                MonoVTable* vtable = mono_class_vtable(domain, klass);
                if (vtable == nullptr)
                    continue;
                mono_runtime_class_init(vtable);
            }
            Compile(warmUp, SelectInstanceMethods({klass, true}, true, library), false);
        }
    }
    for (ScriptingImagePtr image : images)
    {
        const ScriptGenericOwners owners = FindScriptGenericOwners(image);
        const int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
        for (int row = 2 + index; row <= rows && !warmUp->stop.load(std::memory_order_relaxed); row += helpers)
            Compile(warmUp, SelectMethodsOf(image, row, owners), true);
    }
    {
        std::lock_guard<std::mutex> lock(warmUp->mutex);
        --warmUp->helpersRunning;
        warmUp->finished.notify_all();
    }
    if (thread != nullptr)
        mono_thread_detach(thread);
}

int WarmUpHelperCount()
{
    return std::clamp(GetSystemProcessorCount() / 4, 1, 4);
}

} // namespace

std::vector<MonoMethod*> SelectWarmUpMethods(ScriptingImagePtr image)
{
    std::vector<MonoMethod*> methods;
    if (image == nullptr)
        return methods;
    const ScriptGenericOwners owners = FindScriptGenericOwners(image);
    const int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
    for (int row = 2; row <= rows; ++row)
    {
        const std::vector<MonoMethod*> more = SelectMethodsOf(image, row, owners);
        methods.insert(methods.end(), more.begin(), more.end());
    }
    return methods;
}

void StartScriptMethodWarmUp(const std::vector<ScriptingImagePtr>& images)
{
    StopScriptMethodWarmUp();
    MonoDomain* domain = GetScriptingRootDomain();
    if (domain == nullptr)
        return;
    std::lock_guard<std::mutex> lock(s_WarmUpMutex);
    ReserveDelegateVirtualInvokeCache();
    {
        InitialisedClasses& classes = Initialised();
        std::lock_guard<std::mutex> wake(classes.mutex);
        classes.stop = false;
    }
    s_WorkerCompiles.store(0);
    s_WarmUp = new WarmUp();
    s_WarmUp->thread = std::thread(Run, s_WarmUp, images, domain);
    const int helpers = WarmUpHelperCount();
    s_WarmUp->helpersRunning = helpers;
    for (int index = 0; index < helpers; ++index)
        s_WarmUp->helpers.emplace_back(RunHelper, s_WarmUp, images, domain, index, helpers);
    // An exit that skips the runtime's shutdown must not leave the worker
    // compiling while the process tears down.
    static const bool stopsAtExit = std::atexit([] { StopScriptMethodWarmUp(); }) == 0;
    (void)stopsAtExit;
}

void InstallScriptMethodWarmUpHooks()
{
    MonoProfilerHandle handle = mono_profiler_create(nullptr);
    mono_profiler_set_jit_begin_callback(handle, OnCompileBegan);
    mono_profiler_set_jit_failed_callback(handle, OnCompileFailed);
    mono_profiler_set_jit_done_callback(handle, OnMethodCompiled);
}

void StopScriptMethodWarmUp()
{
    std::lock_guard<std::mutex> lock(s_WarmUpMutex);
    if (s_WarmUp == nullptr)
        return;
    s_WarmUp->stop.store(true);
    {
        InitialisedClasses& classes = Initialised();
        std::lock_guard<std::mutex> wake(classes.mutex);
        classes.stop = true;
        classes.added.notify_all();
    }
    s_WarmUp->thread.join();
    for (std::thread& helper : s_WarmUp->helpers)
        helper.join();
    delete s_WarmUp;
    s_WarmUp = nullptr;
}

void WaitForScriptMethodWarmUp()
{
    std::lock_guard<std::mutex> lock(s_WarmUpMutex);
    if (s_WarmUp == nullptr)
        return;
    std::unique_lock<std::mutex> wait(s_WarmUp->mutex);
    s_WarmUp->finished.wait(wait, [] { return s_WarmUp->done && s_WarmUp->helpersRunning == 0; });
}

int GetWarmedUpScriptMethodCount()
{
    std::lock_guard<std::mutex> lock(s_WarmUpMutex);
    return s_WarmUp != nullptr ? s_WorkerCompiles.load() : 0;
}

} // namespace Orvex
