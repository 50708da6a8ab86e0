/*
 * Drives the preload manager with operations that journal what happens to them, and checks order,
 * waiting, activation, stopping and callbacks. An operation is queued on the main thread,
 * performed on the preload thread, then integrated on the main thread if it needs that, after
 * which the manager drops its reference. Tests hold an operation inside Perform to fix the moment
 * at which others are queued. The later fixtures switch on settling, where one frame completes the
 * work queued before it, or count the collections run for unused-asset requests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/serialize/streaming/PreloadManager.h"

namespace Orvex
{
namespace
{

// Written by the preload thread and the main thread alike, hence the mutex. Get returns a copy, so
// a test can search it while operations go on adding entries.
struct Journal
{
    Mutex mutex;
    std::vector<std::string> entries;
    void Add(const std::string& entry)
    {
        Mutex::AutoLock lock(mutex);
        entries.push_back(entry);
    }
    std::vector<std::string> Get()
    {
        Mutex::AutoLock lock(mutex);
        return entries;
    }
};

class TestOperation : public PreloadManagerOperation
{
public:
    TestOperation(Journal& journal, std::string name, int priority, bool integrate = false)
        : m_Journal(journal), m_Name(std::move(name)), m_Integrate(integrate)
    {
        SetPriority(priority);
    }
    // Journals the release of the last reference, which is how tests see that the manager let an
    // operation go.
    ~TestOperation() override { m_Journal.Add("~" + m_Name); }

    void Perform() override
    {
        // Set before the hold, so a test can wait until the thread is inside Perform and queue
        // more work while it stays there.
        m_Performing = true;
        while (m_Hold.load())
            ThreadSleep(0.001);
        m_Journal.Add("perform " + m_Name);
        // An operation that needs integration is not done yet; IntegrateMainThread marks it later.
        if (!m_Integrate)
            MarkDone();
    }
    void IntegrateMainThread() override
    {
        m_Journal.Add("integrate " + m_Name);
        MarkDone();
    }
    bool HasIntegrateMainThread() override { return m_Integrate; }
    bool MustCompleteNextFrame() override { return m_MustComplete; }
    bool GetAllowSceneActivation() override { return m_Activation; }
    void SetAllowSceneActivation(bool allow) override { m_Activation = allow; }

    // Atomic because the test changes it while the preload thread polls it.
    std::atomic<bool> m_Hold{false};
    std::atomic<bool> m_Performing{false};
    bool m_MustComplete = false;
    std::atomic<bool> m_Activation{true};

private:
    Journal& m_Journal;
    std::string m_Name;
    bool m_Integrate;
};

class PreloadManagerTest : public ::testing::Test
{
protected:
    // Runs before the fixture's members are destroyed, so operations released here can still write
    // to m_Journal.
    void TearDown() override { ReleasePreloadManager(); }

    // Queues and gives the manager's reference only.
    TestOperation* Queue(const std::string& name, int priority, bool integrate = false)
    {
        TestOperation* operation = new TestOperation(m_Journal, name, priority, integrate);
        GetPreloadManager().AddToQueue(operation);
        // Leaves the manager as the only owner: the returned pointer is valid only until it drops
        // the operation. Tests that look at an operation afterwards create it themselves and keep
        // their reference.
        operation->Release();
        return operation;
    }
    // Polled, not timed: the thread took the operation, whatever the machine's speed.
    static bool WaitUntilPerforming(const TestOperation& operation)
    {
        // The bound, a minute or more of sleeps, turns a thread that never starts into a failed
        // check instead of a hang.
        for (int i = 0; i < 60000 && !operation.m_Performing.load(); ++i)
            ThreadSleep(0.001);
        return operation.m_Performing.load();
    }
    void PumpUntilIdle()
    {
        // Bounded, so an operation that never finishes fails the checks after it rather than
        // blocking the run.
        for (int i = 0; i < 2000 && GetPreloadManager().IsLoadingOrQueued(); ++i)
            GetPreloadManager().UpdatePreloading(false);
        GetPreloadManager().UpdatePreloading(false);
    }

    Journal m_Journal;
};

} // namespace

TEST_F(PreloadManagerTest, HighestPriorityFirstAndNeverInterrupting)
{
    TestOperation* running = Queue("running", 0);
    // Setting the hold after queueing is early enough, as the thread starts only with the first
    // update.
    running->m_Hold = true;
    GetPreloadManager().UpdatePreloading(false); // starts the thread
    ASSERT_TRUE(WaitUntilPerforming(*running));
    Queue("zero", 0);
    Queue("five-a", 5);
    Queue("five-b", 5);
    running->m_Hold = false;
    PumpUntilIdle();
    std::vector<std::string> performed;
    for (const std::string& entry : m_Journal.Get())
    {
        if (entry.rfind("perform ", 0) == 0)
            performed.push_back(entry.substr(8));
    }
    // Priority 5 goes before 0, equal priorities keep their queue order, and the running operation
    // finishes first although it has only priority 0.
    EXPECT_EQ(performed, (std::vector<std::string>{"running", "five-a", "five-b", "zero"}));
}

TEST_F(PreloadManagerTest, ActivationOffKeepsTheOperationCurrentUntilAllowedOrForced)
{
    TestOperation* level = new TestOperation(m_Journal, "level", 0, true);
    // Set before queueing, so no update can integrate the level first.
    level->SetAllowSceneActivation(false);
    GetPreloadManager().AddToQueue(level);
    for (int i = 0; i < 100; ++i)
        GetPreloadManager().UpdatePreloading(false);
    EXPECT_FALSE(level->IsDone());
    EXPECT_TRUE(GetPreloadManager().IsLoadingOrQueued());
    level->SetAllowSceneActivation(true);
    PumpUntilIdle();
    EXPECT_TRUE(level->IsDone());
    EXPECT_FLOAT_EQ(level->GetProgress(), 1.0f);
    EXPECT_EQ(level->GetRefCount(), 1); // the manager's reference is gone
    level->Release();

    TestOperation* forced = Queue("forced", 0, true);
    forced->SetAllowSceneActivation(false);
    // Waits until the operation has been performed and only its integration is left. back() needs
    // a journal with entries, which the level above has provided.
    for (int i = 0; i < 2000 && m_Journal.Get().back() != "perform forced"; ++i)
        GetPreloadManager().UpdatePreloading(false);
    GetPreloadManager().Stop(); // integrates the waiting operation with force
    std::vector<std::string> journal = m_Journal.Get();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "integrate forced"), journal.end());
    // The manager held the only reference, so Stop must also have dropped it.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "~forced"), journal.end());
}

TEST_F(PreloadManagerTest, MustCompleteMakesTheFrameWaitForTheWholeQueue)
{
    Queue("a", 0, true);
    TestOperation* urgent = Queue("b", 0, true);
    // The flag is on the second of three, yet the frame must also finish "c", which was queued
    // after it.
    urgent->m_MustComplete = true;
    Queue("c", 0);
    GetPreloadManager().UpdatePreloadingPerFrame();
    EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued());
    std::vector<std::string> journal = m_Journal.Get();
    for (const char* name : {"~a", "~b", "~c"})
        EXPECT_NE(std::find(journal.begin(), journal.end(), name), journal.end()) << name;
}

TEST_F(PreloadManagerTest, StopCleansQueuedCallbacksWithoutCompletingThem)
{
    static int completions = 0;
    static int cleanups = 0;
    // Static because the callbacks capture nothing; reset here since the values outlive one run of
    // the test.
    completions = cleanups = 0;
    TestOperation* running = Queue("running", 0);
    running->m_Hold = true;
    GetPreloadManager().UpdatePreloading(false);
    // Without this wait the stop could come before the thread took the operation, and "running"
    // would be one more queued one.
    ASSERT_TRUE(WaitUntilPerforming(*running));
    TestOperation* queued = new TestOperation(m_Journal, "queued", 0);
    queued->SetCompletionCallback([](Object*, void*) { ++completions; }, nullptr, nullptr, [](void*) { ++cleanups; });
    GetPreloadManager().AddToQueue(queued);
    // The running one finishes only once the stop is under way.
    std::thread release(
        [running]
        {
            ThreadSleep(0.05);
            running->m_Hold = false;
        });
    // Blocks until the operation in progress ends, so the hold has to be lifted from another
    // thread.
    GetPreloadManager().Stop();
    release.join();
    std::vector<std::string> journal = m_Journal.Get();
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "perform queued"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "~running"), journal.end());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(cleanups, 1);
    // Only the test's reference is left: Stop gave back the manager's without performing the
    // operation.
    EXPECT_EQ(queued->GetRefCount(), 1);
    queued->Release();
}

TEST_F(PreloadManagerTest, CompletionCallbackNeedsALiveOwnerButCleanupAlwaysRuns)
{
    static int completions = 0;
    static int cleanups = 0;
    completions = cleanups = 0;
    TestOperation* operation = new TestOperation(m_Journal, "op", 0);
    // Both pointers are null, so there is no live owner to complete for. The cleanup must still
    // run, exactly once, and the callback is cleared afterwards.
    operation->SetCompletionCallback([](Object*, void*) { ++completions; }, nullptr, nullptr,
                                     [](void*) { ++cleanups; });
    GetPreloadManager().AddToQueue(operation);
    PumpUntilIdle();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(cleanups, 1);
    EXPECT_FALSE(operation->HasCompletionCallback());
    operation->Release();
}

TEST_F(PreloadManagerTest, BudgetFollowsThePriority)
{
    struct Case
    {
        int priority;
        float seconds;
    };
    // Priority 3 has no budget of its own and gets the same 4 ms as priority 1.
    for (Case c : {Case{0, 0.002f}, Case{1, 0.004f}, Case{2, 0.010f}, Case{4, 0.050f}, Case{3, 0.004f}})
        EXPECT_FLOAT_EQ(PreloadManager::IntegrationBudgetSeconds(c.priority), c.seconds) << c.priority;

    PreloadManager& manager = GetPreloadManager();
    manager.SetThreadPriority(4); // not running: ignored
    EXPECT_EQ(manager.GetThreadPriority(), kNormalPriority);
    TestOperation* running = Queue("running", 0);
    // Keeps the thread busy while the priority is changed, as a change counts only while it runs.
    running->m_Hold = true;
    manager.UpdatePreloading(false);
    manager.SetThreadPriority(4);
    EXPECT_EQ(manager.GetThreadPriority(), 4);
    running->m_Hold = false;
    PumpUntilIdle();
}

namespace
{
// The hook lambdas capture nothing, so they reach the current test's journal through this pointer.
Journal* s_ThreadJournal = nullptr;

// The journal without the operations' releases.
std::vector<std::string> ThreadEntries(Journal& journal)
{
    std::vector<std::string> entries;
    // Releases are left out because they would mix into the thread's own sequence.
    for (const std::string& entry : journal.Get())
        if (entry[0] != '~')
            entries.push_back(entry);
    return entries;
}

// Polled, not timed: the thread marks its wait after it handed back its last operation.
bool JournalEndsWith(Journal& journal, const std::string& entry)
{
    for (int i = 0; i < 60000; ++i)
    {
        const std::vector<std::string> entries = ThreadEntries(journal);
        if (!entries.empty() && entries.back() == entry)
            return true;
        ThreadSleep(0.001);
    }
    return false;
}
} // namespace

TEST_F(PreloadManagerTest, TheThreadWaitsForWorkOutsideTheRuntime)
{
    PreloadScriptHooks& hooks = GetPreloadScriptHooks();
    // The hooks are shared by the whole program, so the test keeps a copy to put back.
    const PreloadScriptHooks saved = hooks;
    s_ThreadJournal = &m_Journal;
    hooks.currentDomain = []() -> void* { return s_ThreadJournal; };
    hooks.attachThread = [](void* domain) { static_cast<Journal*>(domain)->Add("attach"); };
    hooks.detachThread = [] { s_ThreadJournal->Add("detach"); };
    hooks.waitOutsideRuntime = [](void (*wait)(void*), void* context)
    {
        // The entries frame the wait: "idle" before the thread blocks and "busy" once it is back.
        s_ThreadJournal->Add("idle");
        wait(context);
        s_ThreadJournal->Add("busy");
    };

    Queue("a", 0);
    Queue("b", 0);
    GetPreloadManager().UpdatePreloading(false); // starts the thread
    PumpUntilIdle();
    // "c" must find the thread already waiting; queued sooner, it could be taken without the idle
    // and busy pair expected below.
    EXPECT_TRUE(JournalEndsWith(m_Journal, "idle"));
    Queue("c", 0);
    PumpUntilIdle();
    EXPECT_TRUE(JournalEndsWith(m_Journal, "idle"));
    ReleasePreloadManager();
    // No idle stands between a and b, as the second was already queued. The release wakes the
    // waiting thread, which gives the last "busy" before it detaches.
    EXPECT_EQ(ThreadEntries(m_Journal), (std::vector<std::string>{"attach", "perform a", "perform b", "idle", "busy",
                                                                  "perform c", "idle", "busy", "detach"}));
    // Only after the release, when the thread that calls the hooks has detached.
    hooks = saved;
}

TEST_F(PreloadManagerTest, WaitingWithNothingQueuedReturnsAtOnce)
{
    // Returns without even starting the thread.
    GetPreloadManager().WaitForPreloadOperations();
    EXPECT_FALSE(GetPreloadManager().IsThreadRunning());
}

} // namespace Orvex

namespace Orvex
{
namespace
{
class SettlingPreloadManagerTest : public PreloadManagerTest
{
protected:
    void SetUp() override { SetLoadingSettlesEachFrame(true); }
    void TearDown() override
    {
        // The setting is global and would otherwise carry over into tests that expect frames not
        // to wait.
        SetLoadingSettlesEachFrame(false);
        PreloadManagerTest::TearDown();
    }
};
} // namespace

TEST_F(SettlingPreloadManagerTest, OneFrameCompletesWhatWasQueuedBeforeIt)
{
    TestOperation* slow = Queue("slow", 0, true);
    slow->m_Hold = true;
    Queue("plain", 0);
    // Lifts the hold while the frame below is waiting; the main thread can't do it, being inside
    // that call.
    std::thread release([slow] {
        ThreadSleep(0.05);
        slow->m_Hold = false;
    });
    GetPreloadManager().UpdatePreloadingPerFrame();
    release.join();
    // A single call has performed, integrated and released both operations, the held one included.
    EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued());
    std::vector<std::string> journal = m_Journal.Get();
    for (const char* entry : {"perform slow", "integrate slow", "perform plain", "~slow", "~plain"})
        EXPECT_NE(std::find(journal.begin(), journal.end(), entry), journal.end()) << entry;
}

TEST_F(SettlingPreloadManagerTest, TheSettlingFrameHandsBackFinishedOperations)
{
    TestOperation* operation = new TestOperation(m_Journal, "finished", 0);
    operation->m_Hold = true;
    GetPreloadManager().AddToQueue(operation);
    std::thread release([operation] {
        ThreadSleep(0.03);
        operation->m_Hold = false;
    });
    GetPreloadManager().UpdatePreloadingPerFrame();
    release.join();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->GetRefCount(), 1); // the manager let its reference go within the frame
    operation->Release();
}

TEST_F(SettlingPreloadManagerTest, AnOperationHeldForActivationStaysHeldAndTheFrameGoesOn)
{
    TestOperation* level = new TestOperation(m_Journal, "level", 0, true);
    level->SetAllowSceneActivation(false);
    GetPreloadManager().AddToQueue(level);
    Queue("behind", 0);
    GetPreloadManager().UpdatePreloadingPerFrame(); // returns although the level is held
    // A second frame with the level still held must return as well, and must not integrate it.
    GetPreloadManager().UpdatePreloadingPerFrame();
    EXPECT_FALSE(level->IsDone());
    level->SetAllowSceneActivation(true);
    GetPreloadManager().UpdatePreloadingPerFrame();
    EXPECT_TRUE(level->IsDone());
    EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued());
    std::vector<std::string> journal = m_Journal.Get();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "~behind"), journal.end());
    level->Release();
}

namespace
{
// Queues a follower when integrated, as a level's scripts may.
class QueueingOperation : public TestOperation
{
public:
    QueueingOperation(Journal& journal, TestOperation* follower)
        : TestOperation(journal, "leader", 0, true), m_Follower(follower)
    {
    }
    void IntegrateMainThread() override
    {
        // The base marks the leader done before the follower is queued.
        TestOperation::IntegrateMainThread();
        GetPreloadManager().AddToQueue(m_Follower);
        // Hands the follower over to the manager. Integration must therefore run only once, or the
        // reference would be released twice.
        m_Follower->Release();
    }

private:
    TestOperation* m_Follower;
};
} // namespace

TEST_F(SettlingPreloadManagerTest, WorkQueuedDuringAFrameWaitsForTheNextFrame)
{
    TestOperation* follower = new TestOperation(m_Journal, "follower", 0);
    QueueingOperation* leader = new QueueingOperation(m_Journal, follower);
    GetPreloadManager().AddToQueue(leader);
    leader->Release();
    // Gives the thread time to take the leader, if it could. Work is staged until a frame begins,
    // so nothing may be performed yet.
    ThreadSleep(0.05); // however long it waits, queued work is the next frame's
    std::vector<std::string> journal = m_Journal.Get();
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "perform leader"), journal.end());

    GetPreloadManager().UpdatePreloadingPerFrame();
    ThreadSleep(0.05);
    journal = m_Journal.Get();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "integrate leader"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "perform follower"), journal.end());
    // The follower was queued while the frame integrated the leader, so it counts as loading
    // although no thread may take it yet.
    EXPECT_TRUE(GetPreloadManager().IsLoadingOrQueued());

    GetPreloadManager().UpdatePreloadingPerFrame();
    journal = m_Journal.Get();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "~follower"), journal.end());
    EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued());
}

TEST_F(SettlingPreloadManagerTest, WaitingForTheQueueTakesTheStagedWorkToo)
{
    TestOperation* follower = new TestOperation(m_Journal, "follower", 0);
    QueueingOperation* leader = new QueueingOperation(m_Journal, follower);
    GetPreloadManager().AddToQueue(leader);
    leader->Release();
    // Unlike a frame, this goes on until the queue is empty, the follower queued by the leader's
    // integration included.
    GetPreloadManager().WaitForPreloadOperations();
    EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued());
    std::vector<std::string> journal = m_Journal.Get();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "~follower"), journal.end());
}

TEST_F(SettlingPreloadManagerTest, StopCleansStagedWork)
{
    TestOperation* staged = new TestOperation(m_Journal, "staged", 0);
    GetPreloadManager().AddToQueue(staged);
    GetPreloadManager().Stop();
    // No frame ran, so the operation was still staged; it is dropped without being performed.
    EXPECT_FALSE(staged->IsDone());
    EXPECT_EQ(staged->GetRefCount(), 1);
    staged->Release();
}

TEST_F(PreloadManagerTest, WithoutSettlingAFrameDoesNotWaitForSlowWork)
{
    TestOperation* slow = new TestOperation(m_Journal, "slow", 0);
    slow->m_Hold = true;
    GetPreloadManager().AddToQueue(slow);
    // The hold is lifted only after this call, so a frame that waited would not return.
    GetPreloadManager().UpdatePreloadingPerFrame();
    EXPECT_FALSE(slow->IsDone());
    slow->m_Hold = false;
    PumpUntilIdle();
    EXPECT_TRUE(slow->IsDone());
    slow->Release();
}

} // namespace Orvex

namespace Orvex
{
namespace
{
int g_AssetCollections = 0;
// Stands in for the collector and ignores its argument; only the number of calls matters.
void CountAssetCollection(bool)
{
    ++g_AssetCollections;
}

// Counts the collections the test's requests run, the real collector put back after.
class UnusedAssetRequestTest : public PreloadManagerTest
{
protected:
    void SetUp() override
    {
        // Kept so that TearDown can restore the collector for the tests that follow.
        m_Before = GetUnusedAssetCollector();
        SetUnusedAssetCollector(&CountAssetCollection);
        g_AssetCollections = 0;
    }
    void TearDown() override
    {
        SetUnusedAssetCollector(m_Before);
        PreloadManagerTest::TearDown();
    }
    UnusedAssetCollector m_Before = nullptr;
};
} // namespace

TEST_F(UnusedAssetRequestTest, RequestsMadeTogetherShareOneCollection)
{
    std::vector<UnloadUnusedAssetsOperation*> requests;
    // Creating a request also queues it, and the caller gets a reference to release. All five are
    // made before the first update.
    for (int i = 0; i < 5; ++i)
        requests.push_back(CreateUnloadUnusedAssetsOperation());
    PumpUntilIdle();
    // One collection answers the five, and each of them still reports done and full progress.
    EXPECT_EQ(g_AssetCollections, 1);
    for (UnloadUnusedAssetsOperation* request : requests)
    {
        EXPECT_TRUE(request->IsDone());
        EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
        request->Release();
    }
}

TEST_F(UnusedAssetRequestTest, ARequestAfterACollectionStartedGetsItsOwn)
{
    UnloadUnusedAssetsOperation* first = CreateUnloadUnusedAssetsOperation();
    PumpUntilIdle();
    ASSERT_TRUE(first->IsDone());
    EXPECT_EQ(g_AssetCollections, 1);
    // Objects may have been dropped since: the later request collects again.
    UnloadUnusedAssetsOperation* second = CreateUnloadUnusedAssetsOperation();
    // Made before the next update, so it shares the second request's collection: one for the first
    // and one for these two gives 2.
    UnloadUnusedAssetsOperation* third = CreateUnloadUnusedAssetsOperation();
    PumpUntilIdle();
    EXPECT_TRUE(second->IsDone());
    EXPECT_TRUE(third->IsDone());
    EXPECT_EQ(g_AssetCollections, 2);
    first->Release();
    second->Release();
    third->Release();
}

} // namespace Orvex
