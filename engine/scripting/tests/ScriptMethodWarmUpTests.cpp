#include "engine/scripting/RuntimeInternals.h"
#include "engine/scripting/ScriptMethodWarmUp.h"
#include "engine/scripting/ScriptMethodWarmUpChains.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/profiler.h>
#include <mono/metadata/threads.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvex
{
using namespace scripting_test;

namespace
{

// Methods the runtime compiled on the test's own thread and on others.
std::mutex s_CompiledMutex;
std::vector<MonoMethod*> s_CompiledHere, s_CompiledElsewhere;
std::thread::id s_TestThread;

void OnCompiled(MonoProfiler*, MonoMethod* method, MonoJitInfo*)
{
    std::lock_guard<std::mutex> lock(s_CompiledMutex);
    (std::this_thread::get_id() == s_TestThread ? s_CompiledHere : s_CompiledElsewhere).push_back(method);
}

void WatchCompilesOnThisThread()
{
    static bool installed = false;
    s_TestThread = std::this_thread::get_id();
    if (installed)
        return;
    installed = true;
    MonoProfilerHandle handle = mono_profiler_create(nullptr);
    mono_profiler_set_jit_done_callback(handle, OnCompiled);
}

bool CompiledHere(MonoMethod* method)
{
    std::lock_guard<std::mutex> lock(s_CompiledMutex);
    return std::find(s_CompiledHere.begin(), s_CompiledHere.end(), method) != s_CompiledHere.end();
}

bool CompiledElsewhere(MonoMethod* method)
{
    std::lock_guard<std::mutex> lock(s_CompiledMutex);
    return std::find(s_CompiledElsewhere.begin(), s_CompiledElsewhere.end(), method) != s_CompiledElsewhere.end();
}

MonoMethod* Method(const char* className, const char* name, int arguments)
{
    ScriptingClassPtr klass = TestClass(className);
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, arguments) : nullptr;
}

int CallWithInt(MonoMethod* method, int value)
{
    void* arguments[] = {&value};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, arguments, &exception);
    EXPECT_EQ(nullptr, exception);
    return result != nullptr ? *static_cast<int*>(mono_object_unbox(result)) : -1;
}

int ProbeField(const char* name)
{
    ScriptingClassPtr probe = TestClass("WarmUpProbe");
    MonoClassField* field = mono_class_get_field_from_name(probe, name);
    int runs = -1;
    mono_field_static_get_value(mono_class_vtable(GetScriptingRootDomain(), probe), field, &runs);
    return runs;
}

int ConstructorRuns()
{
    return ProbeField("constructorRuns");
}

bool Selected(const std::vector<MonoMethod*>& methods, MonoMethod* method)
{
    return std::find(methods.begin(), methods.end(), method) != methods.end();
}

bool Named(const std::vector<MonoMethod*>& methods, const char* name)
{
    for (MonoMethod* method : methods)
    {
        char* full = mono_method_full_name(method, 0);
        const bool found = full != nullptr && std::strstr(full, name) != nullptr;
        mono_free(full);
        if (found)
            return true;
    }
    return false;
}

// By the runtime's full name: a generic instance's methods have no handle the test can look up.
bool CompiledNamed(const std::vector<MonoMethod*>& compiled, const char* name)
{
    std::lock_guard<std::mutex> lock(s_CompiledMutex);
    return Named(compiled, name);
}

// The worker compiles behind the test's back: waited for as long as a loaded
// machine may take, not timed.
bool CompiledElsewhereInTime(const char* name)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!CompiledNamed(s_CompiledElsewhere, name))
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The process's threads by the name the system shows.
int ThreadsNamed(const char* name)
{
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    {
        std::ifstream comm(task.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name)
            ++count;
    }
    return count;
}

// The reflection type's virtual methods by vtable slot, the shallowest first.
std::map<int, MonoMethod*> VirtualMethodsBySlot()
{
    std::map<int, MonoMethod*> methods;
    ScriptingClassPtr type = mono_class_from_name(mono_get_corlib(), "System", "RuntimeType");
    if (type == nullptr)
        return methods;
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(type, &iterator))
    {
        std::uint32_t implementation = 0;
        if ((mono_method_get_flags(method, &implementation) & MONO_METHOD_ATTR_VIRTUAL) != 0)
            methods.emplace(mono_method_get_vtable_index(method), method);
    }
    return methods;
}

} // namespace

TEST(ScriptMethodWarmUp, TakesTheClassLibrarysFormattingChainsAndNothingElse)
{
    const std::vector<MonoMethod*> chains = SelectClassLibraryChainMethods();
    // The entries, and what they call a few calls deep.
    for (const char* name : {"string:Format", "string:Split", "int:TryFormat", "single:TryFormat",
                             "string:FormatHelper", "System.Text.StringBuilder:AppendFormatHelper",
                             "System.Number:TryFormatInt32", "System.Number:TryFormatSingle"})
        EXPECT_TRUE(Named(chains, name)) << name;
    for (MonoMethod* method : chains)
    {
        EXPECT_EQ(mono_get_corlib(), mono_class_get_image(mono_method_get_class(method)));
        EXPECT_STRNE(".cctor", mono_method_get_name(method));
    }
    // A generic method's instances are left to their calls.
    EXPECT_FALSE(Named(chains, "System.Buffer:Memmove<"));

    MonoClass* text = mono_class_from_name(mono_get_corlib(), "System", "String");
    ASSERT_NE(nullptr, text);
    MonoMethod* helper = mono_class_get_method_from_name(text, "FormatHelper", -1);
    ASSERT_NE(nullptr, helper);
    EXPECT_TRUE(Named(DirectClassLibraryCallees(helper), "System.Text.StringBuilder:AppendFormatHelper"));
    // Script code is not walked: only the class library's.
    EXPECT_TRUE(DirectClassLibraryCallees(Method("WarmUpFormat", "Line", 1)).empty());
    EXPECT_TRUE(DirectClassLibraryCallees(nullptr).empty());
}

TEST(ScriptMethodWarmUp, TheScriptsFirstFormatFindsTheClassLibrarysChainCompiled)
{
    InOwnProcess(
        []
        {
            WatchCompilesOnThisThread();
            StartScriptMethodWarmUp({TestScriptsImage()});
            WaitForScriptMethodWarmUp();
            EXPECT_EQ(9, CallWithInt(Method("WarmUpFormat", "Line", 1), 7)); // "7 at 3.50"
            for (const char* name : {"string:FormatHelper", "System.Text.StringBuilder:AppendFormatHelper",
                                     "System.Number:TryFormatInt32", "System.Number:TryFormatSingle"})
                EXPECT_FALSE(CompiledNamed(s_CompiledHere, name)) << name;
            StopScriptMethodWarmUp();
        });
}

TEST(ScriptMethodWarmUp, TakesPlainMethodsAndLeavesConstructorsGenericsAbstractsAndDelegatesOut)
{
    const std::vector<MonoMethod*> methods = SelectWarmUpMethods(TestScriptsImage());
    ASSERT_NE(nullptr, Method("WarmUpPlain", "Twice", 1));
    EXPECT_TRUE(Selected(methods, Method("WarmUpPlain", "Twice", 1)));

    ASSERT_NE(nullptr, Method("WarmUpWithConstructor", "Thrice", 1));
    EXPECT_FALSE(Selected(methods, Method("WarmUpWithConstructor", "Thrice", 1)));
    ASSERT_NE(nullptr, Method("WarmUpGeneric`1", "Same", 1));
    EXPECT_FALSE(Selected(methods, Method("WarmUpGeneric`1", "Same", 1)));
    ASSERT_NE(nullptr, Method("WarmUpAbstract", "Value", 0));
    EXPECT_FALSE(Selected(methods, Method("WarmUpAbstract", "Value", 0)));
    ASSERT_NE(nullptr, Method("WarmUpDelegate", "Invoke", 1));
    EXPECT_FALSE(Selected(methods, Method("WarmUpDelegate", "Invoke", 1)));

    EXPECT_TRUE(SelectWarmUpMethods(nullptr).empty());
}

TEST(ScriptMethodWarmUp, ADelegateOverAValueTypeFindsItsInvokeWrapperCompiled)
{
    InOwnProcess(
        []
        {
            WatchCompilesOnThisThread();
            StartScriptMethodWarmUp({TestScriptsImage()});
            WaitForScriptMethodWarmUp();
            EXPECT_TRUE(CompiledNamed(s_CompiledElsewhere, "Func`3<ScriptTests.WarmUpPoint, long, object>:invoke_"));
            EXPECT_EQ(8, CallWithInt(Method("WarmUpDelegateUse", "Call", 1), 7));
            EXPECT_FALSE(CompiledNamed(s_CompiledHere, "Func`3<ScriptTests.WarmUpPoint, long, object>"));
            StopScriptMethodWarmUp();
        });
}

TEST(ScriptMethodWarmUp, FirstCallsFindTheirCodeAndStaticConstructorsRunAtTheScriptsCall)
{
    InOwnProcess(
        []
        {
            WatchCompilesOnThisThread();
            StartScriptMethodWarmUp({TestScriptsImage()});
            WaitForScriptMethodWarmUp();
            const int warmed = GetWarmedUpScriptMethodCount();
            EXPECT_GE(warmed, 1);

            // Compiled on the worker: the first call compiles nothing here.
            MonoMethod* twice = Method("WarmUpPlain", "Twice", 1);
            EXPECT_EQ(14, CallWithInt(twice, 7));
            EXPECT_FALSE(CompiledHere(twice));

            // The worker left the class with a static constructor alone: it runs at
            // the scripts' first call, on their thread.
            EXPECT_EQ(0, ConstructorRuns());
            MonoMethod* thrice = Method("WarmUpWithConstructor", "Thrice", 1);
            EXPECT_EQ(21, CallWithInt(thrice, 7));
            EXPECT_EQ(1, ConstructorRuns());
            EXPECT_TRUE(CompiledHere(thrice));

            // From then on the worker takes the class's other methods.
            MonoMethod* four = Method("WarmUpWithConstructor", "Four", 1);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!CompiledElsewhere(four) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ASSERT_TRUE(CompiledElsewhere(four));
            EXPECT_TRUE(CompiledElsewhere(twice));
            EXPECT_EQ(28, CallWithInt(four, 7));
            EXPECT_FALSE(CompiledHere(four));
            EXPECT_EQ(1, ConstructorRuns());

            StopScriptMethodWarmUp();
            EXPECT_EQ(0, GetWarmedUpScriptMethodCount());
        });
}

TEST(ScriptMethodWarmUp, AClassLibraryGenericTheScriptsNameIsReadyWithWhatItReturnsBeforeTheirFirstCall)
{
    InOwnProcess(
        []
        {
            WatchCompilesOnThisThread();
            StartScriptMethodWarmUp({TestScriptsImage()});
            WaitForScriptMethodWarmUp();
            EXPECT_TRUE(CompiledNamed(s_CompiledElsewhere, "Dictionary`2<long, sbyte>:ContainsKey"));
            EXPECT_TRUE(CompiledNamed(s_CompiledElsewhere, "Dictionary`2/Enumerator<long, sbyte>:MoveNext"));

            // The scripts' first uses find the instance and its enumerator ready.
            EXPECT_EQ(1, CallWithInt(Method("WarmUpGenericUse", "Keep", 1), 7));
            EXPECT_EQ(9, CallWithInt(Method("WarmUpGenericUse", "Sum", 1), 9));
            EXPECT_FALSE(CompiledNamed(s_CompiledHere, "Dictionary`2<long, sbyte>:"));
            EXPECT_FALSE(CompiledNamed(s_CompiledHere, "Dictionary`2/Enumerator<long, sbyte>:MoveNext"));
            // A generic class of the scripts' own is compiled with the calls of the
            // code the worker took that name it.
            ASSERT_TRUE(CompiledElsewhereInTime("WarmUpBox`1<long>:Held"));
            EXPECT_EQ(7, CallWithInt(Method("WarmUpBoxUse", "Keep", 1), 7));
            EXPECT_FALSE(CompiledNamed(s_CompiledHere, "WarmUpBox`1<long>:"));
            StopScriptMethodWarmUp();
        });
}

// Compiling a method runs its class's static constructor and those of the
// classes whose static fields it names: the worker leaves such a method to
// the scripts while a constructor it would run has not.
TEST(ScriptMethodWarmUp, TheCallsOfAMethodTheScriptsCompiledAreReadyExceptWhereAStaticConstructorHasNotRun)
{
    InOwnProcess(
        []
        {
            WatchCompilesOnThisThread();
            StartScriptMethodWarmUp({TestScriptsImage()});
            WaitForScriptMethodWarmUp();
            // Its own static constructor kept the class from the worker: the first
            // call compiles it here, and the worker follows the calls it names.
            MonoMethod* entry = Method("WarmUpFollow", "Entry", 1);
            ASSERT_NE(nullptr, entry);
            EXPECT_EQ(0, CallWithInt(entry, 0));
            EXPECT_TRUE(CompiledHere(entry));
            // The generic method's instance is named last: once it is compiled, the
            // calls before it were decided.
            ASSERT_TRUE(CompiledElsewhereInTime("WarmUpFollow:Pick<long>"));
            EXPECT_FALSE(CompiledNamed(s_CompiledElsewhere, "WarmUpFollowConstructed:Same"));
            EXPECT_FALSE(CompiledNamed(s_CompiledElsewhere, "WarmUpFollowInitialised:Scaled"));
            EXPECT_FALSE(CompiledNamed(s_CompiledElsewhere, "WarmUpFollow:ReadHeld<long>"));
            EXPECT_EQ(0, ProbeField("followedConstructorRuns"));
            EXPECT_EQ(0, ProbeField("followedInitialiserRuns"));
            EXPECT_EQ(0, ProbeField("heldInitialiserRuns"));

            // 7 + 21 + 12 + 7: the constructors run at the scripts' call, on their
            // thread, which compiles what the worker left and not the generic method's instance.
            EXPECT_EQ(47, CallWithInt(entry, 7));
            EXPECT_EQ(1, ProbeField("followedConstructorRuns"));
            EXPECT_EQ(1, ProbeField("followedInitialiserRuns"));
            EXPECT_EQ(1, ProbeField("heldInitialiserRuns"));
            EXPECT_TRUE(CompiledNamed(s_CompiledHere, "WarmUpFollow:ReadHeld<long>"));
            EXPECT_TRUE(CompiledHere(Method("WarmUpFollowConstructed", "Same", 1)));
            EXPECT_TRUE(CompiledHere(Method("WarmUpFollowInitialised", "Scaled", 1)));
            EXPECT_FALSE(CompiledNamed(s_CompiledHere, "WarmUpFollow:Pick<long>"));
            StopScriptMethodWarmUp();
        });
}

TEST(ScriptMethodWarmUp, TheCallsOfAMethodNamingATimerStartNoTimerThread)
{
    InOwnProcess(
        []
        {
            WatchCompilesOnThisThread();
            StartScriptMethodWarmUp({TestScriptsImage()});
            WaitForScriptMethodWarmUp();
            MonoMethod* entry = Method("WarmUpTimerFollow", "Entry", 1);
            ASSERT_NE(nullptr, entry);
            EXPECT_EQ(0, CallWithInt(entry, 0));
            ASSERT_TRUE(CompiledElsewhereInTime("WarmUpTimerFollow:Pick<long>"));
            StopScriptMethodWarmUp();
            EXPECT_FALSE(CompiledNamed(s_CompiledElsewhere, "System.Threading.Timer:"));
            EXPECT_EQ(0, ThreadsNamed("Timer-Scheduler"));
        });
}

// A generic class of the scripts' own whose methods name its static fields:
// they wait for its instance's constructor, which runs at the scripts' first
// use, on their thread; then the worker takes them.
TEST(ScriptMethodWarmUp, AGenericClassOfTheScriptsIsReadyOnceItsInstancesConstructorRan)
{
    InOwnProcess(
        []
        {
            WatchCompilesOnThisThread();
            StartScriptMethodWarmUp({TestScriptsImage()});
            WaitForScriptMethodWarmUp();
            EXPECT_FALSE(CompiledNamed(s_CompiledElsewhere, "WarmUpRegistry`1<int16>:"));
            EXPECT_EQ(0, ProbeField("registryInitialiserRuns"));

            EXPECT_EQ(2, CallWithInt(Method("WarmUpRegistryUse", "Add", 1), 7));
            EXPECT_EQ(1, ProbeField("registryInitialiserRuns"));
            EXPECT_TRUE(CompiledNamed(s_CompiledHere, "WarmUpRegistry`1<int16>:Add"));

            ASSERT_TRUE(CompiledElsewhereInTime("WarmUpRegistry`1<int16>:Clear"));
            EXPECT_EQ(8, CallWithInt(Method("WarmUpRegistryUse", "Clear", 1), 7));
            EXPECT_FALSE(CompiledNamed(s_CompiledHere, "WarmUpRegistry`1<int16>:Clear"));
            EXPECT_EQ(1, ProbeField("registryInitialiserRuns"));
            StopScriptMethodWarmUp();
        });
}

TEST(ScriptMethodWarmUp, AListMadeFromAnArrayFindsTheArraysCountAndCopyCompiled)
{
    InOwnProcess(
        []
        {
            WatchCompilesOnThisThread();
            StartScriptMethodWarmUp({TestScriptsImage()});
            WaitForScriptMethodWarmUp();
            ASSERT_TRUE(CompiledElsewhereInTime("WarmUpListItem[]:System.Collections.Generic.ICollection`1.CopyTo"));
            EXPECT_TRUE(CompiledNamed(s_CompiledElsewhere,
                                      "WarmUpListItem[]:System.Collections.Generic.ICollection`1.get_Count"));
            EXPECT_EQ(3, CallWithInt(Method("WarmUpListUse", "Copy", 1), 3));
            EXPECT_FALSE(CompiledNamed(s_CompiledHere, "WarmUpListItem[]:"));
            StopScriptMethodWarmUp();
        });
}

// Compiles on several threads that make delegates over virtual methods each
// ask the runtime for their entry code, deeper slots one after the other, as
// the warm-up's helpers and the scripts' thread do at start-up. The runtime's
// cache of those entries is grown once before the workers start: growing it
// under another thread's fill wrote into the freed array (a corrupt heap,
// or a delegate called through no code).
TEST(ScriptMethodWarmUp, DelegateEntriesAskedOnManyThreadsBesideTheWarmUpAreAllThere)
{
    StartScriptMethodWarmUp({TestScriptsImage()});
    const std::map<int, MonoMethod*> methods = VirtualMethodsBySlot();
    ScriptingClassPtr action = mono_class_from_name(mono_get_corlib(), "System", "Action");
    MonoMethodSignature* signature = mono_method_signature(mono_class_get_method_from_name(action, "Invoke", 0));
    // The runtime makes entry code for the first slots; past them it answers none.
    constexpr int kSlotsWithCode = 23;
    ASSERT_GT(methods.rbegin()->first, 2 * kSlotsWithCode);
    constexpr int kThreads = 8;
    std::atomic<int> missing{0};
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index)
        threads.emplace_back(
            [&]
            {
                MonoThread* thread = mono_thread_attach(GetScriptingRootDomain());
                ++ready;
                while (ready.load() < kThreads)
                    std::this_thread::yield();
                for (const auto& [slot, method] : methods)
                    if (mono_get_delegate_virtual_invoke_impl(signature, method) == nullptr && slot <= kSlotsWithCode)
                        ++missing;
                mono_thread_detach(thread);
            });
    for (std::thread& thread : threads)
        thread.join();
    StopScriptMethodWarmUp();
    EXPECT_EQ(0, missing.load());
}

} // namespace Orvex
