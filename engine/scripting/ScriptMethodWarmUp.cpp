#include "engine/scripting/ScriptMethodWarmUp.h"

#include "engine/base/Thread.h"

#include "engine/scripting/ScriptMethodWarmUpChains.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/internal/ScriptGenericOwners.h"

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
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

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
    bool stop = false;
};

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

void OnMethodCompiled(MonoProfiler*, MonoMethod* method, MonoJitInfo*)
{
    if (t_CompileDepth > 0)
    {
        --t_CompileDepth;
        if (t_OnWarmUpWorker)
            s_WorkerCompiles.fetch_add(1, std::memory_order_relaxed);
    }
    ScriptingClassPtr klass = mono_method_get_class(method);
    const bool constructor = std::strcmp(mono_method_get_name(method), ".cctor") == 0;
    const bool instance = klass != nullptr && IsGenericInstance(klass);
    if (!constructor && !instance)
        return;
    InitialisedClasses& classes = Initialised();
    std::lock_guard<std::mutex> lock(classes.mutex);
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

void Compile(WarmUp* warmUp, const std::vector<MonoMethod*>& methods)
{
    for (MonoMethod* method : methods)
    {
        if (warmUp->stop.load(std::memory_order_relaxed))
            return;
        // A method the runtime cannot compile fails again at its call, where it is reported.
        mono_compile_method(method);
    }
}

// Takes the next class whose static constructor ran, waiting for one when
// wait is set. Null when there is none or the worker stops.
ScriptingClassPtr NextInitialisedClass(WarmUp* warmUp, bool wait)
{
    InitialisedClasses& classes = Initialised();
    std::unique_lock<std::mutex> lock(classes.mutex);
    if (wait)
        classes.added.wait(lock,
                           [&] { return !classes.pending.empty() || !classes.instances.empty() || classes.stop; });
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
    return std::any_of(signature, signature + size, [](char byte)
                       { return byte == static_cast<char>(MONO_TYPE_VAR) || byte == static_cast<char>(MONO_TYPE_MVAR); });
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

void Run(WarmUp* warmUp, std::vector<ScriptingImagePtr> images, MonoDomain* domain)
{
    t_OnWarmUpWorker = true;
    pthread_setname_np(pthread_self(), "ScriptWarmUp");
    // Below the main thread: it only takes time the frames leave.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
    MonoThread* thread = mono_thread_attach(domain);
    std::map<ScriptingImagePtr, ScriptGenericOwners> owners;
    for (ScriptingImagePtr image : images)
        owners[image] = FindScriptGenericOwners(image);
    std::set<ScriptingClassPtr> warmed;
    const auto warmInitialised = [&](bool wait)
    {
        while (ScriptingClassPtr klass = NextInitialisedClass(warmUp, wait))
        {
            const auto image = owners.find(mono_class_get_image(klass));
            if (image != owners.end() && warmed.insert(klass).second)
                Compile(warmUp, SelectMethodsOf(klass, image->second));
            wait = false;
        }
        GenericInstance instance{};
        bool initialised = false;
        while (NextGenericInstance(warmUp, instance, initialised))
        {
            ScriptingImagePtr image = mono_class_get_image(instance.klass);
            auto known = owners.find(image);
            if (known == owners.end())
                known = owners.emplace(image, FindScriptGenericOwners(image)).first;
            Compile(warmUp, SelectInstanceMethods(instance, initialised, known->second));
        }
    };
    // Few and each met in one call: before the scripts' own methods.
    Compile(warmUp, SelectClassLibraryChainMethods());
    for (ScriptingImagePtr image : images)
    {
        const ScriptGenericOwners& generic = owners[image];
        const int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
        for (int row = 2; row <= rows && !warmUp->stop.load(std::memory_order_relaxed); ++row)
        {
            warmInitialised(false);
            Compile(warmUp, SelectMethodsOf(image, row, generic));
        }
    }
    {
        std::lock_guard<std::mutex> lock(warmUp->mutex);
        warmUp->done = true;
        warmUp->finished.notify_all();
    }
    while (!warmUp->stop.load())
        warmInitialised(true);
    if (thread != nullptr)
        mono_thread_detach(thread);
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
            Compile(warmUp, SelectInstanceMethods({klass, true}, true, library));
        }
    }
    for (ScriptingImagePtr image : images)
    {
        const ScriptGenericOwners owners = FindScriptGenericOwners(image);
        const int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
        for (int row = 2 + index; row <= rows && !warmUp->stop.load(std::memory_order_relaxed); row += helpers)
            Compile(warmUp, SelectMethodsOf(image, row, owners));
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
