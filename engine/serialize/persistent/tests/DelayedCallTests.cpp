/*
 * Drives a DelayedCallManager by hand: each test queues calls, sets the time or frame number and
 * runs single update passes. The fixture replaces the manager's clock with one that reads g_Time
 * and g_Frame, so time moves only when a test assigns it. Callbacks write the name passed as their
 * user data into the Record behind g_Record, and the tests compare those names with the expected
 * order.
 */
#include "engine/serialize/persistent/tests/support/PersistTestSupport.h"

#include "engine/core/managers/DelayedCallManager.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
double g_Time = 10.0;
int g_Frame = 100;

struct Record
{
    std::vector<std::string> calls;
    std::vector<std::string> cleanups;
};
// The callbacks are plain functions without access to the fixture, so SetUp points this at the
// record of the running test.
Record* g_Record = nullptr;

void Called(Object*, void* userData)
{
    g_Record->calls.push_back(static_cast<const char*>(userData));
}
void CleanedUp(void* userData)
{
    g_Record->cleanups.push_back(static_cast<const char*>(userData));
}

class DelayedCallTest : public ::testing::Test
{
public:
    Record record;
    DelayedCallManager* manager = nullptr;
    TestAsset* owner = nullptr;

protected:
    void SetUp() override
    {
        g_Record = &record;
        g_Time = 10.0;
        g_Frame = 100;
        SetDelayedCallClock(DelayedCallClock{[] { return g_Time; }, [] { return g_Frame; }});
        manager = ProduceObject<DelayedCallManager>();
        owner = ProduceObject<TestAsset>();
    }
    void TearDown() override
    {
        DestroySingleObject(manager);
        // A test that destroys the owner itself sets the pointer to null, which prevents a second
        // destruction here.
        if (owner != nullptr)
            DestroySingleObject(owner);
        SetDelayedCallClock(DelayedCallClock{});
    }

public:
    void Add(const char* name, float delay, int mode, float repeat = 0.0f, CleanupDelayedCall cleanup = nullptr)
    {
        // The user data is a non-const pointer, hence the cast; Called and CleanedUp only read it.
        // The names are string literals, so they outlive the queued calls.
        manager->Add(&Called, owner->GetInstanceID(), delay, const_cast<char*>(name), repeat, cleanup, mode);
    }
};

TEST_F(DelayedCallTest, CallsRunInDueOrderAndOnlyInTheirPasses)
{
    Add("late", 0.5f, kRunDynamicFrameRate);
    Add("first", 0.0f, kRunDynamicFrameRate);
    Add("second", 0.0f, kRunDynamicFrameRate);
    // Carries two mode bits but is expected to run once: the first matching pass uses it up.
    Add("fixed", 0.0f, kRunFixedFrameRate | kRunDynamicFrameRate);

    for (int pass : {kRunStartupFrame, kEndOfFrame, kAfterLoadingCompleted})
        manager->Update(pass);
    EXPECT_TRUE(record.calls.empty());

    manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"first", "second", "fixed"}));
    // 10.0 + 0.5 is exactly 10.5, so a call due at the current time has to run.
    g_Time = 10.5;
    manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(record.calls.back(), "late");
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

TEST_F(DelayedCallTest, CallsAddedDuringAPassWaitForTheNextFrame)
{
    // Mode 10 added during the update pass of frame n runs in the first update pass of frame n + 1.
    static DelayedCallTest* self;
    // The callback is a plain function pointer and cannot capture, so the fixture is reached
    // through a static.
    self = this;
    manager->Add([](Object*, void*) { self->Add("next frame", 0.0f, kRunDynamicFrameRate | kWaitForNextFrame); },
                 owner->GetInstanceID(), 0.0f, nullptr, 0.0f, nullptr, kRunDynamicFrameRate);
    manager->Update(kRunDynamicFrameRate);
    manager->Update(kRunDynamicFrameRate); // second update pass of the same frame
    EXPECT_TRUE(record.calls.empty());
    // Only the frame number changes, not the time, so it alone releases the call.
    ++g_Frame;
    manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(record.calls, std::vector<std::string>{"next frame"});
}

TEST_F(DelayedCallTest, CallsOfADestroyedObjectAreDroppedWithTheirCleanUp)
{
    Add("gone", 0.0f, kRunDynamicFrameRate, 0.0f, &CleanedUp);
    DestroySingleObject(owner);
    // Tells TearDown that the owner is already gone.
    owner = nullptr;
    manager->Update(kRunDynamicFrameRate);
    EXPECT_TRUE(record.calls.empty());
    EXPECT_EQ(record.cleanups, std::vector<std::string>{"gone"});
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

TEST_F(DelayedCallTest, RepeatingCallsStayAndCancellingTheNextRecordInsideACallSkipsIt)
{
    // Delay 0 is due at t - 1: after its first run it is due again at t.
    Add("repeat", 0.0f, kRunDynamicFrameRate, 1.0f, &CleanedUp);
    // The repeat interval is added to the due time, not to the time of the run: due at 9, 10 and
    // 11, so the passes at 10.0, 10.5 and 11.0 each run it once and the one at 10.9 does not.
    const std::pair<double, std::size_t> passes[] = {{10.0, 1}, {10.5, 2}, {10.9, 2}, {11.0, 3}};
    for (const auto& [time, calls] : passes)
    {
        g_Time = time;
        manager->Update(kRunDynamicFrameRate);
        EXPECT_EQ(record.calls.size(), calls) << time;
    }
    EXPECT_TRUE(record.cleanups.empty());

    static DelayedCallTest* self;
    self = this;
    // Clearing runs the clean-up of the repeating call, so the record is emptied after it; the
    // other way round, "repeat" would remain in cleanups.
    manager->ClearAll();
    record = {};
    // Queued first with the same delay as "cancelled", so it runs first and cancels a call that is
    // already due in the same pass.
    manager->Add([](Object*, void*)
                 { self->manager->CancelCallDelayed(self->owner->GetInstanceID(), &Called, nullptr, nullptr); },
                 owner->GetInstanceID(), 0.0f, nullptr, 0.0f, nullptr, kRunDynamicFrameRate);
    Add("cancelled", 0.0f, kRunDynamicFrameRate, 0.0f, &CleanedUp);
    manager->Update(kRunDynamicFrameRate);
    EXPECT_TRUE(record.calls.empty());
    EXPECT_EQ(record.cleanups, std::vector<std::string>{"cancelled"});
}

TEST_F(DelayedCallTest, ClearAllCallsEachCleanUpOnce)
{
    Add("a", 1.0f, kRunDynamicFrameRate, 0.0f, &CleanedUp);
    Add("b", 2.0f, kRunFixedFrameRate, 3.0f, &CleanedUp);
    // Has no clean-up function, so it is dropped without leaving a name in cleanups.
    Add("c", 2.0f, kRunFixedFrameRate);
    manager->ClearAll();
    EXPECT_EQ(record.cleanups, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(manager->GetCallCount(), 0u);
}
} // namespace

} // namespace Orvex
