#include "engine/base/Thread.h"
#include "engine/core/scene/GameObject.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/ScriptingRuntime.h"
#include "engine/scripting/tests/support/ScriptingTestSupport.h"

#include <gtest/gtest.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/profiler.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Orvex
{
using namespace scripting_test;

namespace
{

// A thread that runs steps handed to it one at a time, so a test can keep
// several threads attached at once.
class StepThread
{
public:
    StepThread() : m_Thread([this] { Run(); }) {}
    ~StepThread()
    {
        Do([this] { return m_Quit = true; });
        m_Thread.join();
    }

    template <class F>
    auto Do(F step) -> decltype(step())
    {
        decltype(step()) result{};
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Step = [&] { result = step(); };
        m_Done = false;
        m_Ready.notify_all();
        m_Ready.wait(lock, [this] { return m_Done; });
        return result;
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        while (!m_Quit)
        {
            m_Ready.wait(lock, [this] { return static_cast<bool>(m_Step); });
            m_Step();
            m_Step = nullptr;
            m_Done = true;
            m_Ready.notify_all();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Ready;
    std::function<void()> m_Step;
    bool m_Done = false;
    bool m_Quit = false;
    std::thread m_Thread;
};

// Built on the main thread; only the call happens on the thread under test.
ScriptingInvocation NegateInvocation()
{
    ScriptingInvocation invocation(TestClass("StaticCalls"), "Negate");
    invocation.Arguments().AddBoolean(true);
    return invocation;
}

// While the world is stopped for a collection, whether a thread counting
// away still counts.
std::atomic<long> s_Counted{0};
std::atomic<bool> s_WatchStop{false};
std::atomic<bool> s_CountedThroughStop{false};

void OnCollectionEvent(MonoProfiler*, MonoProfilerGCEvent event, uint32_t, mono_bool)
{
    if (event != MONO_GC_EVENT_POST_STOP_WORLD || !s_WatchStop.exchange(false))
        return;
    const long before = s_Counted.load();
    // A thread left running counts on at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (s_Counted.load() == before && std::chrono::steady_clock::now() < deadline)
    {
    }
    s_CountedThroughStop = s_Counted.load() != before;
}

} // namespace

TEST(ScriptThreadAttachment, AFifthThreadIsRefusedAndARepeatedAttachSharesItsSlot)
{
    std::vector<std::unique_ptr<StepThread>> threads;
    for (int i = 0; i < kMaxAttachedScriptThreads; ++i)
    {
        threads.push_back(std::make_unique<StepThread>());
        EXPECT_NE(nullptr,
                  threads.back()->Do([] { return AttachCurrentThreadToScriptRuntime(GetScriptingRootDomain()); }));
    }

    StepThread fifth;
    EXPECT_EQ(nullptr, fifth.Do([] { return AttachCurrentThreadToScriptRuntime(GetScriptingRootDomain()); }));
    EXPECT_FALSE(fifth.Do([] { return IsCurrentThreadAttachedToScriptRuntime(); }));
    EXPECT_FALSE(fifth.Do([] { return DetachCurrentThreadFromScriptRuntime(); }));

    // The first thread attaches again: one slot, count 2.
    StepThread& first = *threads[0];
    EXPECT_NE(nullptr, first.Do([] { return AttachCurrentThreadToScriptRuntime(GetScriptingRootDomain()); }));
    EXPECT_TRUE(first.Do([] { return DetachCurrentThreadFromScriptRuntime(); }));
    EXPECT_TRUE(first.Do([] { return IsCurrentThreadAttachedToScriptRuntime(); }));
    ScriptingInvocation negate = NegateInvocation();
    EXPECT_NE(nullptr, first.Do([&] { return negate.Invoke(); }));
    EXPECT_TRUE(first.Do([] { return DetachCurrentThreadFromScriptRuntime(); }));
    EXPECT_FALSE(first.Do([] { return IsCurrentThreadAttachedToScriptRuntime(); }));

    // Its slot is free again for the fifth thread.
    EXPECT_NE(nullptr, fifth.Do([] { return AttachCurrentThreadToScriptRuntime(GetScriptingRootDomain()); }));
    EXPECT_TRUE(fifth.Do([] { return DetachCurrentThreadFromScriptRuntime(); }));
    for (size_t i = 1; i < threads.size(); ++i)
        EXPECT_TRUE(threads[i]->Do([] { return DetachCurrentThreadFromScriptRuntime(); }));
}

TEST(ScriptThreadAttachment, CallsFromAnUnattachedThreadAreRefused)
{
    ConsoleCapture log(LogEntries::kCollect);
    StepThread thread;
    ScriptingInvocation negate = NegateInvocation();
    EXPECT_EQ(nullptr, thread.Do([&] { return negate.Invoke(); }));
    EXPECT_EQ(nullptr, thread.Do(
                           [] {
                               return CallStaticScriptMethodByClassName("UnhandledExceptionHandler",
                                                                        "RegisterUECatcher", nullptr);
                           }));
    std::string out = "unchanged";
    thread.Do(
        [&]
        {
            PostprocessStackTrace("raw", out);
            return true;
        });
    EXPECT_EQ("raw", out);

    const std::string text = log.Text();
    size_t refusals = 0;
    for (size_t at = text.find("Thread is not attached to scripting runtime"); at != std::string::npos;
         at = text.find("Thread is not attached to scripting runtime", at + 1))
        ++refusals;
    EXPECT_EQ(3u, refusals) << text;
}

TEST(ScriptThreadAttachment, TwoThreadsWrappingOneObjectEndUpWithOneWrapper)
{
    std::vector<Object*> objects;
    for (int i = 0; i < 200; ++i)
        objects.push_back(ProduceObject<Orvex::GameObject>());

    std::vector<ScriptingObjectPtr> wrappers[2];
    std::vector<std::thread> threads;
    for (std::vector<ScriptingObjectPtr>& out : wrappers)
    {
        threads.emplace_back(
            [&objects, &out]
            {
                AttachCurrentThreadToScriptRuntime(GetScriptingRootDomain());
                for (Object* object : objects)
                    out.push_back(ScriptingWrapperFor(object));
                DetachCurrentThreadFromScriptRuntime();
            });
    }
    for (std::thread& thread : threads)
        thread.join();

    for (size_t i = 0; i < objects.size(); ++i)
    {
        ASSERT_NE(nullptr, wrappers[0][i]);
        EXPECT_EQ(wrappers[0][i], wrappers[1][i]);
        EXPECT_EQ(wrappers[0][i], objects[i]->GetCachedScriptingObject());
        DestroySingleObject(objects[i]);
    }
}

// A thread waiting for work between its script calls is off the runtime's
// thread list: collections neither signal it nor wait for it. Once its wait
// ends it is back on the list before its code goes on, and a collection stops
// it like any other (one only marked as left out of collections ran on
// beside it, and so did the code it woke into).
TEST(ScriptThreadAttachment, AThreadWaitingForWorkRunsOnThroughCollectionsAndIsStoppedOnceBack)
{
    static const bool watching = []
    {
        mono_profiler_set_gc_event_callback(mono_profiler_create(nullptr), OnCollectionEvent);
        return true;
    }();
    ASSERT_TRUE(watching);
    enum Phase
    {
        kStarting,
        kWaiting,
        kWoken,
        kBack,
        kDone
    };
    std::atomic<int> phase{kStarting};
    const auto until = [&phase](int wanted)
    {
        while (phase.load() != wanted)
            s_Counted.fetch_add(1);
    };
    std::thread worker(
        [&]
        {
            AttachCurrentThreadToScriptRuntime(GetScriptingRootDomain());
            auto waitForWork = [&]
            {
                phase = kWaiting;
                until(kWoken);
            };
            WaitOutsideScriptRuntime(waitForWork);
            // Back in the runtime: its calls work as before the wait.
            EXPECT_NE(nullptr, NegateInvocation().Invoke());
            phase = kBack;
            until(kDone);
            DetachCurrentThreadFromScriptRuntime();
        });
    const auto collectWatching = [](std::atomic<int>& at, int wanted)
    {
        while (at.load() != wanted)
            std::this_thread::yield();
        s_WatchStop = true;
        mono_gc_collect(0);
        return s_CountedThroughStop.load();
    };
    const bool ranThroughWhileWaiting = collectWatching(phase, kWaiting);
    phase = kWoken;
    const bool ranThroughOnceBack = collectWatching(phase, kBack);
    phase = kDone;
    worker.join();
    EXPECT_TRUE(ranThroughWhileWaiting);
    EXPECT_FALSE(ranThroughOnceBack);
}

// Each collection stops an attached thread by a signal, which ends a plain
// sleep early: the engine's sleep lasts its whole time through them.
TEST(ScriptThreadAttachment, ASleepLastsItsWholeTimeThroughCollections)
{
    std::atomic<bool> sleeping{false}, slept{false};
    double took = 0.0;
    std::thread sleeper(
        [&]
        {
            AttachCurrentThreadToScriptRuntime(GetScriptingRootDomain());
            sleeping = true;
            const auto start = std::chrono::steady_clock::now();
            ThreadSleep(0.2);
            took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            slept = true;
            DetachCurrentThreadFromScriptRuntime();
        });
    while (!sleeping.load())
        std::this_thread::yield();
    // A collection a millisecond: some two hundred of them stop the sleeper.
    int collections = 0;
    while (!slept.load())
    {
        mono_gc_collect(0);
        ++collections;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sleeper.join();
    EXPECT_GE(took, 0.2) << collections << " collections";
}

} // namespace Orvex
