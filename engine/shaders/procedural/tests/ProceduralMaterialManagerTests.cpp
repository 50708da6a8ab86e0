/*
 * Exercises the queue that carries input values and generation requests from the main thread to a
 * generator. Values are staged in one record per material, and queuing the material turns that
 * record into a generation record, which is taken, finished and then cleared up by a main-thread
 * step. Materials without a generator handle skip the staging and go to a waiting list. The tests
 * play the generator's part themselves, using a real thread where a manager call has to block.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Thread.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/shaders/procedural/ProceduralMaterialManager.h"

namespace Orvex
{
namespace
{

// Stands in for a material by logging what the manager asks of it. The batch is fixed at
// construction, so it matters whether a fake is made before or after RaiseBatch.
class FakeMaterial : public QueuedProceduralMaterial
{
public:
    explicit FakeMaterial(bool handle) : m_Handle(handle) { m_Batch = GetProceduralMaterialBatch(); }
    bool HasGeneratorHandle() const override { return m_Handle; }
    void ApplyInputValue(const std::string& name, const ProceduralInputValue& value) override
    {
        // Logs the first component cut to an integer, so 1.0 under "x" reads "x=1".
        applied.push_back(name + "=" + std::to_string(int(value.components[0])));
    }
    void UpdateAnimation(float) override { ++animations; }

    bool m_Handle;
    std::vector<std::string> applied;
    int animations = 0;
};

ProceduralInputValue Value(float x)
{
    ProceduralInputValue value;
    value.components[0] = x;
    return value;
}

class ProceduralQueueTest : public ::testing::Test
{
protected:
    // The manager must exist before a fake is built, or the fake can't take its batch from it.
    void SetUp() override { manager = &CreateProceduralMaterialManager(); }
    void TearDown() override { DestroyProceduralMaterialManager(); }
    ProceduralMaterialManager* manager = nullptr;
};

} // namespace

TEST(ProceduralQueueBatch, MaterialsMadeBeforeTheManagerExistsGetBatchZero)
{
    // Uses no fixture, and relies on other tests having destroyed their manager.
    ASSERT_EQ(GetProceduralMaterialManager(), nullptr);
    FakeMaterial material(true);
    EXPECT_EQ(material.m_Batch, 0);
}

TEST_F(ProceduralQueueTest, StagedValuesShareOneRecordAndApplyInNameOrder)
{
    FakeMaterial material(true);
    manager->SetInputQueued(material, "b", Value(1));
    // The second value for "b" replaces the first, so three calls leave two inputs in one record.
    manager->SetInputQueued(material, "b", Value(2));
    manager->SetInputQueued(material, "a", Value(3));
    ASSERT_EQ(manager->CountInputRecords(), 1u);
    const ProceduralQueueRecord* record = manager->FindInputRecord(material);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->inputs.size(), 2u);
    EXPECT_FLOAT_EQ(record->inputs.at("b").components[0], 2.0f);

    // Queued with its values; queuing again adds nothing.
    manager->QueueGeneration(material);
    manager->QueueGeneration(material);
    // The staged record moves over with its values instead of being copied: the input list is
    // empty and one generation record exists.
    EXPECT_EQ(manager->CountInputRecords(), 0u);
    EXPECT_EQ(manager->CountGenerationRecords(), 1u);
    ProceduralQueueRecord* taken = manager->TakeGenerationRecord();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->inputs.size(), 2u);
    manager->FinishCurrentRecord();
    // The finished record is followed by a main-thread step before the manager is expected to be
    // idle.
    manager->UpdateMainThread(false, 0.0f);
    EXPECT_TRUE(manager->IsIdle());

    // Values never queued are dropped by the next main-thread step.
    manager->SetInputQueued(material, "c", Value(4));
    manager->UpdateMainThread(false, 0.0f);
    EXPECT_EQ(manager->CountInputRecords(), 0u);
    // Nothing was applied in the whole test: with a generator handle, values travel in the record
    // and not through ApplyInputValue.
    EXPECT_TRUE(material.applied.empty());
}

TEST_F(ProceduralQueueTest, MaterialWithoutGeneratorJoinsTheWaitingListOnce)
{
    FakeMaterial material(false);
    material.m_LoadingBehavior = 5;
    manager->SetInputQueued(material, "x", Value(1)); // applied at once
    EXPECT_EQ(material.applied, std::vector<std::string>{"x=1"});
    manager->QueueGeneration(material);
    manager->QueueGeneration(material);
    EXPECT_TRUE(material.m_Flags & QueuedProceduralMaterial::kGenerateRequested);
    EXPECT_EQ(manager->CountWaiting(), 1u);
    // Being on the waiting list changes nothing here: without a handle the value is still applied
    // directly and no record is made.
    manager->SetInputQueued(material, "y", Value(2));
    EXPECT_EQ(material.applied.back(), "y=2");
    EXPECT_EQ(manager->CountInputRecords(), 0u);

    FakeMaterial failed(true);
    // The failed flag outweighs the handle, so queuing this material adds no generation record.
    failed.m_Flags |= QueuedProceduralMaterial::kGenerationFailed;
    manager->SetInputQueued(failed, "x", Value(1));
    manager->QueueGeneration(failed);
    EXPECT_EQ(manager->CountGenerationRecords(), 0u);
}

TEST_F(ProceduralQueueTest, BatchCompletionAndTheWaitForIt)
{
    EXPECT_TRUE(manager->IsBatchComplete());
    FakeMaterial old(true);
    manager->QueueGeneration(old);
    // The queued material keeps batch 0 while the current batch becomes 1.
    manager->RaiseBatch();
    EXPECT_TRUE(manager->IsBatchComplete()); // only an earlier batch is queued

    LoadProgress progress;
    // The progress object only points at this float, so it must outlive both waits.
    float field = 0.0f;
    progress.progress = &field;
    // Returns without waiting although a record is queued. Nobody takes that record, so waiting
    // for the earlier batch would hang the test.
    manager->WaitForAllPending(&progress);
    EXPECT_FLOAT_EQ(progress.totalItems, 0.0f);

    // Without a handle this one lands on the waiting list, in batch 1, and so holds the current
    // batch open.
    FakeMaterial fresh(false);
    EXPECT_EQ(fresh.m_Batch, 1);
    manager->QueueGeneration(fresh);
    EXPECT_FALSE(manager->IsBatchComplete());
    std::thread worker(
        [this, &fresh]
        {
            // The delay lets the main thread enter its wait first. If the material were taken
            // earlier, the wait would count 0 items instead of 1.
            ThreadSleep(0.02);
            manager->TakeWaitingMaterial(fresh);
        });
    progress.totalItems = 0.0f;
    manager->WaitForAllPending(&progress);
    worker.join();
    EXPECT_FLOAT_EQ(progress.totalItems, 1.0f);
    EXPECT_TRUE(manager->IsBatchComplete());
}

TEST_F(ProceduralQueueTest, RemovalWaitsForTheSameGeneratorAndClearsEveryList)
{
    int generator = 0;
    FakeMaterial busy(true);
    FakeMaterial removed(true);
    // Sharing generator data is what makes removing one material depend on the other being
    // finished.
    busy.m_SharedGeneratorData = removed.m_SharedGeneratorData = &generator;
    removed.m_Flags |= QueuedProceduralMaterial::kAnimated;
    manager->RegisterAnimated(removed);
    manager->QueueGeneration(busy);
    manager->QueueGeneration(removed);
    // Records come out in the order they were queued, so this takes busy and leaves the other in
    // the queue.
    ASSERT_NE(manager->TakeGenerationRecord(), nullptr); // busy is being generated
    // The material to remove is now staged, queued and registered as animated, so removal has
    // three places to clear.
    manager->SetInputQueued(removed, "x", Value(1));

    std::atomic<bool> finished{false};
    std::thread worker(
        [this, &finished]
        {
            ThreadSleep(0.03);
            // Set before the record is finished: if removal returns with the flag still false, it
            // did not wait.
            finished = true;
            manager->FinishCurrentRecord();
        });
    manager->RemoveMaterial(removed);
    EXPECT_TRUE(finished.load());
    worker.join();
    EXPECT_TRUE(removed.m_Flags & QueuedProceduralMaterial::kRemovedFromManager);
    EXPECT_EQ(manager->CountGenerationRecords(), 0u);
    // A step of one second would animate the material if it were still registered.
    manager->UpdateMainThread(false, 1.0f);
    EXPECT_EQ(removed.animations, 0);
    manager->RemoveMaterial(removed); // a second removal changes nothing
}

} // namespace Orvex
