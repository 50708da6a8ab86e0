/*
 * Exercises loading in two steps: a loading thread reads objects and runs their ThreadAwake,
 * leaving them in an activation queue, and the main thread then integrates them, which registers
 * them and runs their after-load hook. The tests stop between the steps to check what is visible,
 * in which order objects are activated and that none is read twice. They share the one
 * PersistentManager, so the fixture empties its queue and forgets the test file each time. Test
 * bodies act as the main thread; work for the other side goes through OnLoadingThread or a Thread
 * of their own.
 */
#include "engine/serialize/persistent/tests/support/PersistTestSupport.h"

#include "engine/base/Thread.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace Orvex
{
namespace
{
// Local ID 5 is missing, so code that takes local IDs for consecutive positions fails here. Object
// 1 refers forward to object 4, and object 3 carries the value the tests compare with kHeldValue.
const char* const kFiveAssets = R"(
file "level.assets"
object 1 TestAsset
  m_Value = 1
  m_Other = ref 4
object 2 TestAsset
  m_Value = 2
object 3 TestAsset
  m_Value = 99
object 4 TestAsset
  m_Value = 4
object 6 TestAsset
  m_Value = 6
)";

// Runs work on a thread named like the engine's loading thread and waits for it.
void OnLoadingThread(std::function<void()> work)
{
    Thread thread;
    thread.SetName("OrvexPreload");
    // Run takes a plain function and one pointer, so the address of work is passed. That stays
    // valid because work lives in this call, which does not return before the thread has ended.
    thread.Run(
        [](void* data)
        {
            (*static_cast<std::function<void()>*>(data))();
            return 0;
        },
        &work);
    thread.WaitForExit(false);
}

class LoadingTest : public ::testing::Test
{
protected:
    PersistentManager& manager = GetPersistentManager();

    void SetUp() override { WriteTestFiles(kFiveAssets); }
    void TearDown() override
    {
        // Objects still queued are not registered yet; integrating them first lets the next line
        // destroy them with the rest.
        manager.IntegrateAllLoadedObjects();
        DestroyAllObjectsOf(TestAsset::kClassID);
        ForgetFiles({"level.assets"});
    }

    int ID(int localID) { return manager.GetInstanceIDForPath("level.assets", localID); }

    // A loading thread that lets the main thread integrate and waits, as level loading does.
    void StartAllowingIntegration(Thread& thread)
    {
        // Returns as soon as the thread is started. The caller has to keep the Thread alive, empty
        // the queue and only then wait for the thread's exit.
        thread.Run(
            [](void* data)
            {
                static_cast<PersistentManager*>(data)->AllowIntegrationAndWait();
                return 0;
            },
            &manager);
    }

    void AllowIntegration()
    {
        Thread thread;
        StartAllowingIntegration(thread);
        // The queue is emptied before the join: the thread waits for integration done here, so
        // joining first would leave both threads waiting for each other.
        while (manager.HasObjectsToIntegrate())
            manager.IntegrateLoadedObjects(1.0f);
        thread.WaitForExit(false);
    }
};

TEST_F(LoadingTest, FileLoadReadsOnTheLoadingThreadAndIntegratesOnTheMainThread)
{
    LoadProgress progress;
    float reported = 0;
    progress.progress = &reported;
    // A marker: with a count of -1 the whole file is loaded and this output must stay unwritten.
    int untouched = -5;
    std::thread::id loadingThread;
    OnLoadingThread(
        [&]
        {
            // Captured by reference and read afterwards without a lock, which works because
            // OnLoadingThread joins the thread before it returns.
            loadingThread = std::this_thread::get_id();
            EXPECT_FALSE(manager.LoadFileOnLoadingThread("level.assets", nullptr, &untouched, -1, false, &progress));
        });
    EXPECT_EQ(untouched, -5);
    EXPECT_EQ(progress.totalItems, 5.0f);
    EXPECT_EQ(reported, 1.0f);

    // Read but not registered: invisible to lookups until activated.
    EXPECT_EQ(InstanceIDToObjectNoLoad(ID(2)), nullptr);
    auto* queued = dynamic_cast<TestAsset*>(manager.FindInActivationQueue(ID(2)));
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->m_ReadThread, loadingThread);
    EXPECT_EQ(queued->m_ThreadAwakeThread, loadingThread);
    // ThreadAwake has already run on the loading thread, but the after-load hook is left to the
    // integration.
    EXPECT_TRUE(queued->m_AwakeModes.empty());

    // Integration waits until the loading thread allows it.
    manager.IntegrateLoadedObjects(1.0f);
    EXPECT_EQ(InstanceIDToObjectNoLoad(ID(1)), nullptr);

    AllowIntegration();
    for (int localID : {1, 2, 3, 4, 6})
    {
        auto* asset = dynamic_cast<TestAsset*>(InstanceIDToObjectNoLoad(ID(localID)));
        ASSERT_NE(asset, nullptr) << localID;
        EXPECT_EQ(asset->m_Value, localID == 3 ? kHeldValue : localID);
        EXPECT_EQ(asset->m_AwakeModes, std::vector<AwakeFromLoadMode>{kAwakeFromFileThreaded});
        EXPECT_EQ(asset->m_Repairs, 1) << "integrated objects are repaired once, before their after-load hook";
        EXPECT_EQ(asset->m_ValuesSeenByAwake.size(), 1u);
    }
}

TEST_F(LoadingTest, BudgetedIntegrationActivatesAtLeastOneEntryPerCallInReadOrder)
{
    OnLoadingThread([&] { manager.LoadFileOnLoadingThread("level.assets", nullptr, nullptr, -1, false, nullptr); });
    Thread allow;
    StartAllowingIntegration(allow);
    // The loading thread sets the flag; wait for it to take effect.
    // Until the loading thread allows it, a call activates nothing; then exactly one per call, in read order.
    const int localIDs[] = {1, 2, 3, 4, 6};
    int activated = 0;
    while (manager.HasObjectsToIntegrate())
    {
        // A negative budget is used up from the start, so whatever gets activated comes from the
        // guarantee of one entry per call.
        manager.IntegrateLoadedObjects(-1.0f);
        int now = 0;
        for (int localID : localIDs)
            now += InstanceIDToObjectNoLoad(ID(localID)) != nullptr ? 1 : 0;
        // Less than or equal, since calls made before the loading thread has given permission
        // activate nothing.
        ASSERT_LE(now, activated + 1);
        if (now == activated + 1)
        {
            // activated still holds the old count, which is the index of the object expected next:
            // after two activations, localIDs[2] means local ID 3 must have appeared.
            EXPECT_NE(InstanceIDToObjectNoLoad(ID(localIDs[activated])), nullptr);
            activated = now;
        }
    }
    allow.WaitForExit(false);
    EXPECT_EQ(activated, 5);
}

TEST_F(LoadingTest, IntegrationStallsAtAnObjectWhoseThreadAwakeHasNotFinished)
{
    // IDs first: the loading thread holds the manager's lock while it waits.
    static int ids[3];
    ids[0] = ID(1);
    ids[1] = ID(3);
    ids[2] = ID(6);
    // Set before the thread starts; otherwise object 3 could finish its ThreadAwake before the
    // hold takes effect.
    g_HoldThreadAwake = true;
    Thread loading;
    loading.Run(
        [](void* data)
        {
            static_cast<PersistentManager*>(data)->LoadObjectsOnLoadingThread(ids, 3, nullptr);
            return 0;
        },
        &manager);
    // Once this ends, object 1 has been read and object 3 is stuck in its ThreadAwake, so the
    // order of events below no longer depends on timing.
    while (!g_ThreadAwakeIsHeld)
        std::this_thread::yield();
    Thread allow;
    StartAllowingIntegration(allow);

    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    // Object 1 is ready; object 3 is read but its ThreadAwake still runs.
    // A pass gives way when another thread holds the queue's lock, so pass until one reaches object 3.
    const char* stall = "Stalling Integration because ThreadAwake for object is not completed";
    while (InstanceIDToObjectNoLoad(ids[0]) == nullptr)
        manager.IntegrateLoadedObjects(1.0f);
    // Also ends if object 3 is activated too early, so that a failure shows up in the checks below
    // instead of as an endless loop.
    while (log.EntriesContaining(stall) == 0 && InstanceIDToObjectNoLoad(ids[1]) == nullptr)
        manager.IntegrateLoadedObjects(1.0f);
    EXPECT_GE(log.EntriesContaining(stall), 1u);
    EXPECT_EQ(InstanceIDToObjectNoLoad(ids[1]), nullptr);

    g_HoldThreadAwake = false;
    // The loader is joined before the queue is emptied. Otherwise the loop could find the queue
    // empty before object 6 was added and stop too soon.
    loading.WaitForExit(false);
    while (manager.HasObjectsToIntegrate())
        manager.IntegrateLoadedObjects(1.0f);
    allow.WaitForExit(false);
    EXPECT_NE(InstanceIDToObjectNoLoad(ids[1]), nullptr);
    EXPECT_NE(InstanceIDToObjectNoLoad(ids[2]), nullptr);
}

TEST_F(LoadingTest, MainThreadLoadOfAQueuedObjectActivatesItAtOnce)
{
    OnLoadingThread(
        [&]
        {
            const int ids[] = {ID(3)};
            manager.LoadObjectsOnLoadingThread(ids, 1, nullptr);
        });
    Object* queued = manager.FindInActivationQueue(ID(3));
    ASSERT_NE(queued, nullptr);
    // The same pointer has to come back: the lookup takes the object out of the queue instead of
    // reading a second copy, and needs no permission to integrate.
    EXPECT_EQ(InstanceIDToObject(ID(3)), queued);
    EXPECT_EQ(dynamic_cast<TestAsset*>(queued)->m_AwakeModes, std::vector<AwakeFromLoadMode>{kAwakeFromFileThreaded});
    EXPECT_FALSE(manager.HasObjectsToIntegrate());
}

TEST_F(LoadingTest, ListLoadSkipsLoadedQueuedAndNullIDsButCountsThem)
{
    ASSERT_NE(InstanceIDToObject(ID(2)), nullptr); // already in memory
    LoadProgress progress;
    // Set by hand for the five list entries below; the first load gets no progress and so does not
    // count towards them.
    progress.totalItems = 5;
    OnLoadingThread(
        [&]
        {
            const int first[] = {ID(3)};
            manager.LoadObjectsOnLoadingThread(first, 1, nullptr);
            // In order: a null ID, an object in memory, one already queued, and two that really
            // have to be read. All five count as processed, so that the progress can reach its
            // total.
            const int ids[] = {0, ID(2), ID(3), ID(6), ID(1)};
            manager.LoadObjectsOnLoadingThread(ids, 5, &progress);
        });
    EXPECT_EQ(progress.processedItems, 5.0f);
    EXPECT_NE(manager.FindInActivationQueue(ID(6)), nullptr);
    EXPECT_NE(manager.FindInActivationQueue(ID(1)), nullptr);
    EXPECT_EQ(manager.FindInActivationQueue(ID(2)), nullptr);
}

TEST_F(LoadingTest, SceneFileLoadUsesABlockOfFreshIDsWithoutDiskIdentity)
{
    int first[2] = {};
    int second[2] = {};
    const int localIDs[] = {3, 6};
    OnLoadingThread(
        [&]
        {
            manager.LoadFileOnLoadingThread("level.assets", localIDs, first, 2, true, nullptr);
            manager.LoadFileOnLoadingThread("level.assets", localIDs, second, 2, true, nullptr);
        });
    // Block IDs are base + 2 * local ID, so local IDs 3 and 6 lie 6 apart.
    EXPECT_EQ(first[1] - first[0], 2 * (6 - 3));
    // Loading the same scene again takes a new block, so both copies can exist side by side.
    EXPECT_NE(first[0], second[0]);
    manager.IntegrateAllLoadedObjects();
    Object* sceneObject = InstanceIDToObjectNoLoad(first[0]);
    ASSERT_NE(sceneObject, nullptr);
    EXPECT_FALSE(sceneObject->IsPersistent());
    EXPECT_EQ(manager.GetDiskIdentifier(first[0]).serializedFileIndex, -1);
}

// Reading the first object looks its reference up at once (as a script
// behaviour finds its script), which loads the later object then and there.
TEST_F(LoadingTest, AnObjectLoadedThroughAnEarlierOnesReferenceIsNotReadAgain)
{
    // The file text below spells the number out, so this stops the test if the constant changes.
    ASSERT_EQ(kLooksUpValue, 77);
    enum Pass
    {
        kSceneFile,
        kAssetFile,
        kList
    };
    for (Pass pass : {kSceneFile, kAssetFile, kList})
    {
        SCOPED_TRACE(pass);
        // A file of its own each time: destroying an object marks it gone from its file.
        const std::string file = "refs" + std::to_string(pass) + ".assets";
        WriteTestFiles("file \"" + file + "\"\nobject 1 TestAsset\n  m_Value = 77\n  m_Other = ref 4\n" +
                       "object 4 TestAsset\n  m_Value = 4\n");
        // Input for the list pass, and the output array for the two file passes; a scene load
        // replaces both IDs with fresh ones.
        int ids[2] = {manager.GetInstanceIDForPath(file, 1), manager.GetInstanceIDForPath(file, 4)};
        const int localIDs[] = {1, 4};
        OnLoadingThread(
            [&]
            {
                if (pass == kList)
                    manager.LoadObjectsOnLoadingThread(ids, 2, nullptr);
                else
                    manager.LoadFileOnLoadingThread(file, localIDs, ids, 2, pass == kSceneFile, nullptr);
            });
        manager.IntegrateAllLoadedObjects();
        auto* first = dynamic_cast<TestAsset*>(InstanceIDToObjectNoLoad(ids[0]));
        auto* referenced = dynamic_cast<TestAsset*>(InstanceIDToObjectNoLoad(ids[1]));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(referenced, nullptr);
        // The reference must lead to the very object loaded for local ID 4, also in the scene
        // pass, where that object has no disk ID.
        EXPECT_EQ(first->m_Other.GetInstanceID(), ids[1]);
        EXPECT_EQ(referenced->m_Value, 4);
        // A count of 3 would mean that object 4 was read once through the reference and again when
        // its own turn came.
        EXPECT_EQ(TestAsset::s_Alive, 2) << "each object of the file in memory once";
        DestroyAllObjectsOf(TestAsset::kClassID);
        EXPECT_EQ(TestAsset::s_Alive, 0) << "nothing left behind unregistered";
        ForgetFiles({file});
    }
}

TEST_F(LoadingTest, ReloadingRereadsStoredDataAndRefusesRuntimeObjects)
{
    auto* asset = dynamic_cast<TestAsset*>(InstanceIDToObject(ID(2)));
    ASSERT_NE(asset, nullptr);
    // Changed in memory only, so getting 2 back proves that the stored data was read again.
    asset->m_Value = 99;
    EXPECT_TRUE(manager.ReloadFromDisk(*asset));
    EXPECT_EQ(asset->m_Value, 2);

    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    // Produced at run time and never stored, so there is nothing to reread: the call must answer
    // false and log exactly one message.
    TestAsset* runtime = ProduceObject<TestAsset>();
    EXPECT_FALSE(manager.ReloadFromDisk(*runtime));
    EXPECT_EQ(log.EntriesContaining("Trying to reload asset from disk that is not stored on disk"), 1u);
}
} // namespace

} // namespace Orvex
