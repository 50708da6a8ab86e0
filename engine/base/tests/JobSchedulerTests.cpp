#include "engine/base/JobScheduler.h"

#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Orvex
{
using engine_test::ConsoleCapture;

namespace
{

struct Work
{
    int input;
    std::atomic<int>* workerRuns;
};

int Square(void* data)
{
    Work* work = static_cast<Work*>(data);
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    if (strcmp(name, "OrvexWorker") == 0)
        work->workerRuns->fetch_add(1);
    volatile int spin = 0;
    for (int i = 0; i < 2000; ++i)
        spin = spin + i;
    return work->input * work->input;
}

// The clock the scheduler measures costs by in the tests that set it: it moves
// only when a job steps it, so what a job costs does not depend on the load.
std::atomic<std::uint64_t> gSteppedClock{0};

std::uint64_t SteppedClock()
{
    return gSteppedClock.load();
}

void Step(std::uint64_t nanoseconds)
{
    gSteppedClock.fetch_add(nanoseconds);
}

// A sixteenth of the hand-over's slice on the stepped clock.
int SteppedSquare(void* data)
{
    Step(JobScheduler::kWorkPerWorkerNs / 16);
    const int input = static_cast<Work*>(data)->input;
    return input * input;
}

// Keeps one worker busy in a job, begun on the worker before the constructor
// returns, until the hold ends; a failed assertion ends it too.
class HeldWorker
{
public:
    explicit HeldWorker(JobScheduler& scheduler) : m_Scheduler(scheduler), m_Group(scheduler.BeginGroup(1))
    {
        m_Scheduler.SubmitJob(
            m_Group,
            [](void* data)
            {
                HeldWorker& held = *static_cast<HeldWorker*>(data);
                held.m_Begun = true;
                while (!held.m_Release.load())
                    ThreadSleep(0.0005);
                return 0;
            },
            this);
        while (!m_Begun.load())
            ThreadSleep(0.0005);
    }
    ~HeldWorker() { End(); }
    void End()
    {
        if (m_Release.exchange(true))
            return;
        m_Scheduler.WaitForGroup(m_Group);
    }

private:
    JobScheduler& m_Scheduler;
    int m_Group;
    std::atomic<bool> m_Begun{false};
    std::atomic<bool> m_Release{false};
};

} // namespace

TEST(JobScheduler, WorkerCountFollowsTheProcessors)
{
    EXPECT_EQ(JobScheduler::WorkerCountFor(1), 0);
    EXPECT_EQ(JobScheduler::WorkerCountFor(8), 7);
    EXPECT_EQ(JobScheduler::WorkerCountFor(200), 128);
}

// A worker woken for a small group on a busy machine must not take the
// processor of the caller that woke it (which then waits on workers holding
// no job): those workers run under the policy the system never lets preempt
// a waking thread.
TEST(JobScheduler, TheWorkersACallerWakesForASmallGroupNeverTakeItsProcessor)
{
    JobScheduler scheduler(2);
    struct Seen
    {
        std::atomic<bool> ran{false};
        std::atomic<int> policy{-1};
    } seen;
    // Queued, not waited for: only a worker can run it.
    const int group = scheduler.BeginGroup(1);
    ASSERT_GE(group, 0);
    ASSERT_TRUE(scheduler.SubmitJob(
        group,
        [](void* data)
        {
            Seen& s = *static_cast<Seen*>(data);
            s.policy = sched_getscheduler(0);
            s.ran = true;
            return 0;
        },
        &seen));
    while (!seen.ran.load())
        ThreadSleep(0.0005);
    scheduler.WaitForGroup(group);
    EXPECT_EQ(seen.policy.load(), SCHED_BATCH);
    EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER) << "the caller keeps its own policy";
}

TEST(JobScheduler, WorkersFollowTheWork)
{
    JobScheduler scheduler(4);
    const std::uint64_t slice = JobScheduler::kWorkPerWorkerNs;
    EXPECT_EQ(0, scheduler.WorkersFor(0));
    EXPECT_EQ(0, scheduler.WorkersFor(slice - 1));
    EXPECT_EQ(2, scheduler.WorkersFor(2 * slice + 1));
    EXPECT_EQ(4, scheduler.WorkersFor(100 * slice));
}

TEST(JobScheduler, ThousandsOfJobsInSixteenGroups)
{
    JobScheduler scheduler(7);
    const int kJobsPerGroup = 300;
    std::atomic<int> workerRuns{0};
    std::vector<Work> work(16 * kJobsPerGroup);
    std::vector<int> results(work.size(), -1);
    int groups[16];
    for (int g = 0; g < 16; ++g)
    {
        groups[g] = scheduler.BeginGroup(kJobsPerGroup);
        ASSERT_EQ(groups[g], g);
        EXPECT_EQ(scheduler.GroupCapacity(g), 512);
        for (int j = 0; j < kJobsPerGroup; ++j)
        {
            size_t i = static_cast<size_t>(g * kJobsPerGroup + j);
            work[i] = Work{static_cast<int>(i), &workerRuns};
            ASSERT_TRUE(scheduler.SubmitJob(groups[g], Square, &work[i], &results[i]));
        }
    }
    {
        ConsoleCapture capture;
        EXPECT_EQ(scheduler.BeginGroup(1), -1);
        EXPECT_TRUE(capture.Contains("JobScheduler: too many job groups"));
    }
    // The first job of all, its cost unknown, is queued: the workers take it
    // (or more) however long they take to wake, since no caller waits yet.
    while (workerRuns.load() == 0)
        ThreadSleep(0.0005);
    for (int g = 0; g < 16; ++g)
        scheduler.WaitForGroup(groups[g]);
    for (size_t i = 0; i < results.size(); ++i)
        ASSERT_EQ(results[i], static_cast<int>(i * i)) << i;

    // Every group is free again and keeps its capacity.
    int again = scheduler.BeginGroup(1);
    EXPECT_GE(again, 0);
    EXPECT_EQ(scheduler.GroupCapacity(again), 512);
    scheduler.WaitForGroup(again);
}

// Callers on several threads take groups at once and free them the moment
// their jobs end, while workers may still look at the groups they last ran:
// every job runs exactly once, in the group it was submitted to.
TEST(JobScheduler, GroupsReusedAtOnceByManyCallersRunEachJobOnce)
{
    JobScheduler scheduler(6);
    constexpr int kCallers = 4;
    constexpr int kRounds = 400;
    constexpr int kJobs = 6;
    struct Tally
    {
        std::atomic<int> runs{0};
        int round = -1;
    };
    // Cheap jobs stay on their caller once timed; the costly ones, a
    // worker's worth together, keep being handed over.
    static constexpr JobFunction kJobKinds[] = {
        [](void* data)
        {
            static_cast<Tally*>(data)->runs.fetch_add(1);
            return static_cast<Tally*>(data)->round;
        },
        [](void* data)
        {
            const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(40);
            while (std::chrono::steady_clock::now() < end)
            {
            }
            static_cast<Tally*>(data)->runs.fetch_add(1);
            return static_cast<Tally*>(data)->round;
        }};
    std::vector<std::vector<Tally>> tallies(kCallers);
    for (std::vector<Tally>& own : tallies)
        own = std::vector<Tally>(kJobs);
    std::atomic<int> wrong{0};
    std::vector<Thread> callers(kCallers);
    struct Caller
    {
        JobScheduler* scheduler;
        std::vector<Tally>* tallies;
        std::atomic<int>* wrong;
    };
    std::vector<Caller> args(kCallers);
    for (int c = 0; c < kCallers; ++c)
    {
        args[c] = Caller{&scheduler, &tallies[c], &wrong};
        callers[c].Run(
            [](void* data)
            {
                Caller& caller = *static_cast<Caller*>(data);
                std::vector<Tally>& own = *caller.tallies;
                int results[kJobs];
                for (int round = 0; round < kRounds; ++round)
                {
                    const int group = caller.scheduler->BeginGroup(kJobs);
                    if (group < 0)
                    {
                        caller.wrong->fetch_add(1);
                        continue;
                    }
                    for (int j = 0; j < kJobs; ++j)
                    {
                        own[j].round = round;
                        results[j] = -1;
                        caller.scheduler->SubmitJob(group, kJobKinds[round % 2], &own[j], &results[j]);
                    }
                    caller.scheduler->WaitForGroup(group);
                    for (int j = 0; j < kJobs; ++j)
                        if (results[j] != round || own[j].runs.load() != round + 1)
                            caller.wrong->fetch_add(1);
                }
                return 0;
            },
            &args[c]);
    }
    for (Thread& caller : callers)
        caller.WaitForExit(false);
    EXPECT_EQ(wrong.load(), 0);
    for (const std::vector<Tally>& own : tallies)
        for (const Tally& tally : own)
            EXPECT_EQ(tally.runs.load(), kRounds);
}

TEST(JobScheduler, AWaitingCallerRunsTheJobsItself)
{
    JobScheduler scheduler(1);
    // Keep the only worker busy so that the caller has to do the work.
    HeldWorker held(scheduler);

    std::atomic<int> workerRuns{0};
    std::vector<Work> work(100);
    std::vector<int> results(100);
    int group = scheduler.BeginGroup(100);
    for (int i = 0; i < 100; ++i)
    {
        work[i] = Work{i, &workerRuns};
        scheduler.SubmitJob(group, Square, &work[i], &results[i]);
    }
    scheduler.WaitForGroup(group);
    EXPECT_EQ(workerRuns.load(), 0);
    EXPECT_EQ(results[99], 99 * 99);
    held.End();
}

// Every worker is held inside a job behind a gate: the next group's jobs are
// all still unstarted when the caller waits, and it runs them itself.
TEST(JobScheduler, AGroupWhoseWorkersAreHeldCompletesOnTheWaitingThread)
{
    constexpr int kWorkers = 3;
    JobScheduler scheduler(kWorkers);
    struct Gate
    {
        std::mutex lock;
        std::condition_variable changed;
        int held = 0;
        bool open = false;
    } gate;
    const int holders = scheduler.BeginGroup(kWorkers);
    for (int i = 0; i < kWorkers; ++i)
        scheduler.SubmitJob(
            holders,
            [](void* data)
            {
                Gate& g = *static_cast<Gate*>(data);
                std::unique_lock<std::mutex> lock(g.lock);
                ++g.held;
                g.changed.notify_all();
                g.changed.wait(lock, [&] { return g.open; });
                return 0;
            },
            &gate);
    {
        std::unique_lock<std::mutex> lock(gate.lock);
        gate.changed.wait(lock, [&] { return gate.held == kWorkers; });
    }

    std::atomic<int> workerRuns{0};
    std::vector<Work> work(64);
    std::vector<int> results(64, -1);
    const int group = scheduler.BeginGroup(64);
    ASSERT_GE(group, 0);
    for (int i = 0; i < 64; ++i)
    {
        work[i] = Work{i, &workerRuns};
        scheduler.SubmitJob(group, Square, &work[i], &results[i]);
    }
    scheduler.WaitForGroup(group);
    EXPECT_EQ(workerRuns.load(), 0);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(results[i], i * i) << i;

    {
        std::lock_guard<std::mutex> lock(gate.lock);
        gate.open = true;
    }
    gate.changed.notify_all();
    scheduler.WaitForGroup(holders);
}

namespace
{
// A job whose cost on the stepped clock the test sets.
std::atomic<std::uint64_t> gGrowingJobNs{0};

int GrowingJob(void*)
{
    Step(gGrowingJobNs.load());
    return 1;
}
} // namespace

// Jobs of groups too small to hand over run untimed but for one in
// kTimeAloneJobEvery: a job that grows is still noticed within a few such
// timings (the learnt cost follows each by a quarter of the gap), and the
// cost changes at those timings only.
TEST(JobScheduler, AnAloneJobThatGrowsIsNoticedWithinAFewTimings)
{
    JobScheduler scheduler(1);
    scheduler.SetCostClockForTests(SteppedClock);
    const auto runGroups = [&](int groups)
    {
        for (int g = 0; g < groups; ++g)
        {
            const int group = scheduler.BeginGroup(1);
            ASSERT_TRUE(scheduler.SubmitJob(group, GrowingJob, nullptr));
            scheduler.WaitForGroup(group);
        }
    };
    gGrowingJobNs = JobScheduler::kWorkPerWorkerNs / 64;
    runGroups(2 * int(JobScheduler::kTimeAloneJobEvery));
    const std::uint32_t small = scheduler.EstimatedJobCost(GrowingJob);
    ASSERT_GT(small, 0u);
    ASSERT_LT(small, JobScheduler::kWorkPerWorkerNs / 32);

    // Still too little to hand over, so every job stays the caller's.
    const std::uint64_t grown = JobScheduler::kWorkPerWorkerNs / 8;
    gGrowingJobNs = grown;
    int changes = 0;
    for (int g = 0; g < 8 * int(JobScheduler::kTimeAloneJobEvery); ++g)
    {
        const std::uint32_t before = scheduler.EstimatedJobCost(GrowingJob);
        runGroups(1);
        changes += scheduler.EstimatedJobCost(GrowingJob) != before ? 1 : 0;
    }
    EXPECT_GE(changes, 7);
    EXPECT_LE(changes, 9) << "timed more often than one job in " << JobScheduler::kTimeAloneJobEvery;
    EXPECT_GE(scheduler.EstimatedJobCost(GrowingJob), grown * 4 / 5) << "the growth went unnoticed";
}

// With the only worker held, a queued job cannot run before the wait: a
// result that is there right after submitting was run by the caller. Once a
// function's cost is known, a group's small tail (and a small group of one)
// is the caller's own; its first jobs, while much work is left, are queued.
TEST(JobScheduler, AGroupsSmallTailRunsOnTheCallerAsItIsSubmitted)
{
    JobScheduler scheduler(1);
    scheduler.SetCostClockForTests(SteppedClock);
    std::atomic<int> workerRuns{0};
    std::vector<Work> work(2000);
    std::vector<int> results(work.size(), -1);
    for (std::size_t i = 0; i < work.size(); ++i)
        work[i] = Work{static_cast<int>(i), &workerRuns};
    HeldWorker held(scheduler);

    // Learns what a job costs: the caller runs the group while the worker is held.
    int learn = scheduler.BeginGroup(4);
    for (int i = 0; i < 4; ++i)
        scheduler.SubmitJob(learn, SteppedSquare, &work[static_cast<std::size_t>(i)],
                            &results[static_cast<std::size_t>(i)]);
    scheduler.WaitForGroup(learn);
    ASSERT_EQ(scheduler.EstimatedJobCost(SteppedSquare), JobScheduler::kWorkPerWorkerNs / 16);

    int single = scheduler.BeginGroup(1);
    scheduler.SubmitJob(single, SteppedSquare, &work[10], &results[10]);
    EXPECT_EQ(results[10], 100);
    scheduler.WaitForGroup(single);

    // Sixteen slices of work and two jobs more: the first jobs are worth a
    // worker, the last fifteen are not.
    const int count = 16 * 16 + 2;
    int group = scheduler.BeginGroup(count);
    for (int i = 0; i < count; ++i)
    {
        const auto index = static_cast<std::size_t>(20 + i);
        scheduler.SubmitJob(group, SteppedSquare, &work[index], &results[index]);
        const bool ranAtOnce = results[index] == static_cast<int>(index * index);
        ASSERT_EQ(ranAtOnce, count - i < 16) << i;
    }
    scheduler.WaitForGroup(group);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(results[static_cast<std::size_t>(20 + i)], (20 + i) * (20 + i)) << i;
    EXPECT_EQ(workerRuns.load(), 0);
    held.End();
}

namespace
{
int UnseenJob(void*)
{
    Step(JobScheduler::kWorkPerWorkerNs / 16);
    return 1;
}
} // namespace

// A group begun where the last small one was takes that one's function as
// its own at once, yet only while the job it gets is of that function and
// the room it reserves, at that function's cost now, is too little to hand
// over: anything else is judged as without the last group, with all the
// room it reserved. With the only
// worker held, a result there right after submitting was run by the caller.
TEST(JobScheduler, AGroupBegunLikeTheLastSmallOneStillHandsOverWhatPays)
{
    struct Case
    {
        const char* name;
        int reserved;
        std::vector<JobFunction> jobs;
        std::uint64_t grownTo; // GrowingJob's cost learnt before the group, 0: unchanged
        std::vector<bool> ranAtOnce;
    };
    const std::uint64_t slice = JobScheduler::kWorkPerWorkerNs;
    const std::vector<Case> cases = {
        {"same function, as small", 4, {GrowingJob, GrowingJob}, 0, {true, true}},
        {"another function first", 4, {UnseenJob, GrowingJob}, 0, {false, true}},
        {"room for many slices", 256, {GrowingJob}, 0, {false}},
        {"the function grew", 4, {GrowingJob}, slice * 2, {false}},
        {"another function after it", 4, {GrowingJob, UnseenJob}, 0, {true, true}},
        {"more room than the last group's", 8, {UnseenJob, UnseenJob, UnseenJob, UnseenJob, UnseenJob}, 0,
         {false, false, false, false, false}},
    };
    for (const Case& c : cases)
    {
        JobScheduler scheduler(1);
        scheduler.SetCostClockForTests(SteppedClock);
        // The held worker's group is not the first, which the groups below
        // then take, as a frame's groups on the main thread do.
        const int first = scheduler.BeginGroup(1);
        HeldWorker held(scheduler);
        scheduler.WaitForGroup(first);
        gGrowingJobNs = slice / 16;
        for (int g = 0; g < 4; ++g)
        {
            const int small = scheduler.BeginGroup(4);
            for (int j = 0; j < 4; ++j)
                scheduler.SubmitJob(small, GrowingJob, nullptr);
            scheduler.WaitForGroup(small);
        }
        ASSERT_EQ(scheduler.EstimatedJobCost(GrowingJob), slice / 16) << c.name;
        if (c.grownTo != 0)
        {
            gGrowingJobNs = c.grownTo;
            for (int i = 0; i < 8; ++i)
                scheduler.RunAlone(GrowingJob, nullptr, 1);
            gGrowingJobNs = slice / 16;
        }
        const int group = scheduler.BeginGroup(c.reserved);
        std::vector<int> results(c.jobs.size(), 0);
        for (std::size_t j = 0; j < c.jobs.size(); ++j)
        {
            scheduler.SubmitJob(group, c.jobs[j], nullptr, &results[j]);
            EXPECT_EQ(results[j] == 1, bool(c.ranAtOnce[j])) << c.name << ", job " << j;
        }
        held.End();
        scheduler.WaitForGroup(group);
        for (int result : results)
            EXPECT_EQ(result, 1) << c.name;
    }
}

// The first group is kept for the thread that made the scheduler: another
// thread takes the other fifteen, never that one, while its maker still begins it.
TEST(JobScheduler, TheFirstGroupIsKeptForTheThreadThatMadeTheScheduler)
{
    JobScheduler scheduler(2);
    std::vector<int> others;
    std::thread([&]
                {
                    for (int g = 0; g < JobScheduler::kGroupCount - 1; ++g)
                        others.push_back(scheduler.BeginGroup(1));
                    ConsoleCapture capture;
                    others.push_back(scheduler.BeginGroup(1));
                })
        .join();
    ASSERT_EQ(others.size(), std::size_t(JobScheduler::kGroupCount));
    EXPECT_EQ(others.back(), -1);
    others.pop_back();
    EXPECT_EQ(std::count(others.begin(), others.end(), 0), 0);
    EXPECT_EQ(std::count(others.begin(), others.end(), -1), 0);
    for (int round = 0; round < 2; ++round)
    {
        const int mine = scheduler.BeginGroup(1);
        EXPECT_EQ(mine, 0);
        scheduler.WaitForGroup(mine);
    }
    for (int group : others)
        scheduler.WaitForGroup(group);
}

namespace
{
bool OnWorker()
{
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    return strcmp(name, "OrvexWorker") == 0;
}

// A group of two jobs that cost four of the hand-over's slices on the caller
// and twenty on a worker. When the group is handed over the worker takes one
// (the caller waits for that before it waits for the group, `workerIn`) and
// runs it only once the caller has run the other: the caller then waits the
// whole of the worker's slow job, as it would for a worker on a busy machine.
struct SlowGroup
{
    std::atomic<bool> workerIn{false};
    std::atomic<bool> callerRan{false};
    std::atomic<int>* workerRuns = nullptr;
    // Jobs the caller's call stands for: more than one when it runs the group whole.
    int callerJobs = 1;
};

int SlowOnWorkers(void* data)
{
    SlowGroup& group = *static_cast<SlowGroup*>(data);
    const std::uint64_t slice = JobScheduler::kWorkPerWorkerNs;
    if (OnWorker())
    {
        group.workerIn = true;
        while (!group.callerRan.load())
            ThreadSleep(0.0002);
        Step(20 * slice);
        group.workerRuns->fetch_add(1);
    }
    else
    {
        Step(4 * slice * static_cast<std::uint64_t>(group.callerJobs));
        group.callerRan = true;
    }
    return 1;
}

// Runs one such group; whether it was handed over (neither job ran as it was submitted).
bool RunSlowGroup(JobScheduler& scheduler, std::atomic<int>& workerRuns)
{
    SlowGroup slow;
    slow.workerRuns = &workerRuns;
    int results[2] = {0, 0};
    const int group = scheduler.BeginGroup(2);
    scheduler.SubmitJob(group, SlowOnWorkers, &slow, &results[0]);
    scheduler.SubmitJob(group, SlowOnWorkers, &slow, &results[1]);
    const bool handedOver = results[0] == 0 && results[1] == 0;
    EXPECT_TRUE(handedOver || results[0] + results[1] == 2) << "a group goes one way";
    if (handedOver)
        while (!slow.workerIn.load())
            ThreadSleep(0.0002);
    scheduler.WaitForGroup(group);
    EXPECT_EQ(results[0] + results[1], 2);
    return handedOver;
}
} // namespace

namespace
{
// A group's jobs, each counting the thread it ran on and its place among the
// jobs started; the caller's first job waits for the worker (that a gate held
// until then) to run one of the group's jobs too, then gives the worker the
// chance to take the last one before it returns.
struct LastJobRace
{
    std::atomic<bool> workerHeld{false};
    std::atomic<bool> releaseWorker{false};
    std::atomic<int> started{0};
    std::atomic<int> workerRuns{0};
    std::atomic<int> callerRuns{0};
    std::atomic<int> lastStartedOnWorker{-1};
    int jobs = 0;
};

int RaceForTheLastJob(void* data)
{
    LastJobRace& race = *static_cast<LastJobRace*>(data);
    const bool onWorker = OnWorker();
    const int place = race.started.fetch_add(1);
    if (place == race.jobs - 1)
        race.lastStartedOnWorker = onWorker ? 1 : 0;
    if (onWorker)
    {
        race.workerRuns.fetch_add(1);
        return 1;
    }
    if (race.callerRuns.fetch_add(1) == 0)
    {
        race.releaseWorker = true;
        while (race.workerRuns.load() == 0)
            ThreadSleep(0.0005);
        // Time for the worker to take the last job if it would; how long does
        // not matter to a scheduler that leaves it to the caller.
        for (int i = 0; i < 100 && race.workerRuns.load() < 2; ++i)
            ThreadSleep(0.001);
    }
    return 1;
}
} // namespace

// The worker joins a group its caller already waits for, with two jobs left:
// it takes one, and leaves the last to the caller, which is about to take
// it; a worker that lost its processor holding it would keep the caller
// waiting. Every job runs once.
TEST(JobScheduler, AWorkerLeavesTheLastJobToTheWaitingCaller)
{
    JobScheduler scheduler(1);
    LastJobRace race;
    race.jobs = 3;
    const int blocker = scheduler.BeginGroup(1);
    scheduler.SubmitJob(
        blocker,
        [](void* data)
        {
            LastJobRace& held = *static_cast<LastJobRace*>(data);
            held.workerHeld = true;
            while (!held.releaseWorker.load())
                ThreadSleep(0.0005);
            return 0;
        },
        &race);
    while (!race.workerHeld.load())
        ThreadSleep(0.0005);

    int results[3] = {0, 0, 0};
    const int group = scheduler.BeginGroup(race.jobs);
    for (int i = 0; i < race.jobs; ++i)
        ASSERT_TRUE(scheduler.SubmitJob(group, RaceForTheLastJob, &race, &results[i]));
    scheduler.WaitForGroup(group);
    EXPECT_EQ(results[0] + results[1] + results[2], 3);
    EXPECT_EQ(race.started.load(), 3);
    EXPECT_EQ(race.workerRuns.load(), 1);
    EXPECT_EQ(race.callerRuns.load(), 2);
    EXPECT_EQ(race.lastStartedOnWorker.load(), 0);
    scheduler.WaitForGroup(blocker);
}

namespace
{
// Items of one group; the worker's first item holds it until every other item is done.
struct HeldItems
{
    std::atomic<bool> workerIn{false};
    std::atomic<int> done{0};
    std::atomic<int> workerRuns{0};
    int count = 0;
    std::vector<std::atomic<int>> runs;
    explicit HeldItems(int items) : count(items), runs(static_cast<std::size_t>(items)) {}
};
struct HeldItem
{
    HeldItems* items;
    int index;
};

int RunHeldItem(void* data)
{
    HeldItem& item = *static_cast<HeldItem*>(data);
    HeldItems& items = *item.items;
    if (OnWorker())
    {
        items.workerRuns.fetch_add(1);
        if (!items.workerIn.exchange(true))
            while (items.done.load() < items.count - 1)
                ThreadSleep(0.0005);
    }
    items.runs[static_cast<std::size_t>(item.index)].fetch_add(1);
    items.done.fetch_add(1);
    return item.index;
}
} // namespace

// A worker stalls inside the first item it claimed: the waiting caller runs
// every other item of the group meanwhile, and the stalled one ends the group.
TEST(JobScheduler, AWorkerHeldInsideItsFirstJobLeavesTheRestToTheWaitingThread)
{
    JobScheduler scheduler(1);
    constexpr int kItems = 64;
    HeldItems items(kItems);
    std::vector<HeldItem> work(kItems);
    std::vector<int> results(kItems, -1);
    const int group = scheduler.BeginGroup(kItems);
    for (int i = 0; i < kItems; ++i)
    {
        work[i] = HeldItem{&items, i};
        ASSERT_TRUE(scheduler.SubmitJob(group, RunHeldItem, &work[i], &results[i]));
    }
    while (!items.workerIn.load())
        ThreadSleep(0.0005);
    scheduler.WaitForGroup(group);
    EXPECT_EQ(items.workerRuns.load(), 1);
    for (int i = 0; i < kItems; ++i)
    {
        ASSERT_EQ(items.runs[static_cast<std::size_t>(i)].load(), 1) << i;
        ASSERT_EQ(results[i], i) << i;
    }
}

// Jobs big enough to hand over, which cost the caller far more when handed
// over (it waits for a slow worker) than when it runs them: once both ways
// have been tried the groups stay on the caller, but for a rare group that
// tries the other way again; every job still runs once.
TEST(JobScheduler, GroupsStayOnTheCallerWhileHandingThemOverCostsItMore)
{
    JobScheduler scheduler(1);
    scheduler.SetCostClockForTests(SteppedClock);
    std::atomic<int> workerRuns{0};
    constexpr int kGroups = 48;
    int handedOverGroups = 0;
    for (int g = 0; g < kGroups; ++g)
    {
        const bool handedOver = RunSlowGroup(scheduler, workerRuns);
        ASSERT_TRUE(g != 0 || handedOver) << "the first group is handed over";
        handedOverGroups += handedOver ? 1 : 0;
    }
    EXPECT_EQ(workerRuns.load(), handedOverGroups) << "a worker ran one job of each group handed over";
    // The first group of each size the learnt cost puts them in, then one in
    // sixteen once both ways are known.
    EXPECT_GE(handedOverGroups, 2) << "handing over is tried again";
    EXPECT_LE(handedOverGroups, 2 + kGroups / 8);
}

// The same jobs over many groups, handing over never paying: each try of it
// makes the next one wait twice as long (16, 32, 64, 128, then 256 groups),
// where one group in sixteen went the other way throughout; every job still
// runs once.
TEST(JobScheduler, AWayThatKeepsLosingIsTriedEverMoreRarely)
{
    JobScheduler scheduler(1);
    scheduler.SetCostClockForTests(SteppedClock);
    std::atomic<int> workerRuns{0};
    constexpr int kGroups = 400;
    int handedOverGroups = 0;
    for (int g = 0; g < kGroups; ++g)
        handedOverGroups += RunSlowGroup(scheduler, workerRuns) ? 1 : 0;
    EXPECT_EQ(workerRuns.load(), handedOverGroups) << "a worker ran one job of each group handed over";
    EXPECT_GE(scheduler.OtherWayTries(), 2u) << "the way not taken is still tried";
    EXPECT_LE(scheduler.OtherWayTries(), 7u);
}

namespace
{
// What would be `jobs` of SteppedSquare's jobs in one call: the clock steps as theirs would.
struct SteppedSlices
{
    int jobs;
};

int RunSteppedSlices(void* data)
{
    Step(JobScheduler::kWorkPerWorkerNs / 16 * static_cast<std::uint64_t>(static_cast<SteppedSlices*>(data)->jobs));
    return 7;
}
} // namespace

// Before slicing its work a caller asks how many workers would take the
// slices: none for too little work, as many as the work is worth among those
// free, and none while every worker runs a job that should last longer than
// one of the slices would (by the costs learnt). Work run whole on the caller
// is learnt as the jobs it stands for.
TEST(JobScheduler, ACallerHearsHowManyWorkersWouldTakeAGroupNow)
{
    JobScheduler scheduler(2);
    scheduler.SetCostClockForTests(SteppedClock);
    constexpr std::uint64_t kSlice = JobScheduler::kWorkPerWorkerNs;
    EXPECT_EQ(scheduler.WorkersForGroup(RunSteppedSlices, 0), 0);
    EXPECT_EQ(scheduler.WorkersForGroup(RunSteppedSlices, 1), 1) << "a job never run counts as a worker's worth";
    EXPECT_EQ(scheduler.WorkersForGroup(RunSteppedSlices, 16), 2);

    SteppedSlices four{4};
    EXPECT_EQ(scheduler.RunAlone(RunSteppedSlices, &four, 4), 7);
    ASSERT_EQ(scheduler.EstimatedJobCost(RunSteppedSlices), kSlice / 16);

    struct Case
    {
        int jobs, workers;
    };
    for (Case c : {Case{8, 0}, Case{15, 0}, Case{16, 1}, Case{32, 2}, Case{64, 2}})
        EXPECT_EQ(scheduler.WorkersForGroup(RunSteppedSlices, c.jobs), c.workers) << c.jobs << " jobs";

    // A held worker runs a job of unknown cost: a worker's worth from its start.
    HeldWorker first(scheduler);
    EXPECT_EQ(scheduler.WorkersForGroup(RunSteppedSlices, 64), 1);
    HeldWorker second(scheduler);
    EXPECT_EQ(scheduler.WorkersForGroup(RunSteppedSlices, 64), 0) << "no worker free: the caller's alone";
    Step(kSlice - kSlice / 32);
    EXPECT_EQ(scheduler.WorkersForGroup(RunSteppedSlices, 64), 2) << "both about to be done by their cost";
    first.End();
    second.End();
    EXPECT_EQ(scheduler.WorkersForGroup(RunSteppedSlices, 64), 2);
}

// The slow groups' jobs (handing them over costs the caller more), each
// group asked about first and run whole on the caller when told no worker
// would take it: the answer is where the group goes, and a group run whole
// counts toward the next try of handing over, as a group would.
TEST(JobScheduler, TheAnswerFollowsTheWayTheGroupsRecordChooses)
{
    JobScheduler scheduler(1);
    scheduler.SetCostClockForTests(SteppedClock);
    std::atomic<int> workerRuns{0};
    constexpr int kGroups = 48;
    int handedOverGroups = 0;
    for (int g = 0; g < kGroups; ++g)
    {
        const int workers = scheduler.WorkersForGroup(SlowOnWorkers, 2);
        ASSERT_LE(workers, 1);
        if (workers == 0)
        {
            SlowGroup whole;
            whole.workerRuns = &workerRuns;
            whole.callerJobs = 2;
            EXPECT_EQ(scheduler.RunAlone(SlowOnWorkers, &whole, 2), 1);
            continue;
        }
        EXPECT_TRUE(RunSlowGroup(scheduler, workerRuns)) << "told a worker would take group " << g;
        ++handedOverGroups;
    }
    EXPECT_EQ(workerRuns.load(), handedOverGroups);
    EXPECT_GE(scheduler.OtherWayTries(), 1u) << "the groups run whole count toward a try of handing over";
    EXPECT_GE(handedOverGroups, 2) << "handing over is tried again";
    EXPECT_LE(handedOverGroups, 2 + kGroups / 8);
}

// A back-off raised by slow hand-overs eases by half each second even when no
// group is handed over any more, so the workers are tried again after a spike.
TEST(JobScheduler, TheBackOffEasesWithTime)
{
    JobScheduler scheduler(8);
    scheduler.SetCostClockForTests(SteppedClock);
    constexpr std::uint64_t kSlice = JobScheduler::kWorkPerWorkerNs;
    scheduler.SetBackOffForTests(8);
    EXPECT_EQ(scheduler.WorkersFor(8 * kSlice), 1);
    Step(999999999);
    EXPECT_EQ(scheduler.BackOff(), 8);
    Step(1);
    EXPECT_EQ(scheduler.BackOff(), 4);
    EXPECT_EQ(scheduler.WorkersFor(8 * kSlice), 2);
    Step(2000000000);
    EXPECT_EQ(scheduler.BackOff(), 1);
    EXPECT_EQ(scheduler.WorkersFor(8 * kSlice), 8);
}

TEST(JobScheduler, WithoutWorkersJobsRunInline)
{
    JobScheduler scheduler(0);
    std::atomic<int> workerRuns{0};
    Work work{12, &workerRuns};
    int result = 0;
    int group = scheduler.BeginGroup(1);
    EXPECT_TRUE(scheduler.SubmitJob(group, Square, &work, &result));
    EXPECT_EQ(result, 144); // before the wait
    scheduler.WaitForGroup(group);
    EXPECT_TRUE(scheduler.SubmitJob(99, Square, &work, nullptr)); // the id is not examined
}

TEST(JobScheduler, BadGroupIdsAreReported)
{
    JobScheduler scheduler(2);
    std::atomic<int> workerRuns{0};
    Work work{1, &workerRuns};
    ConsoleCapture capture;
    EXPECT_FALSE(scheduler.SubmitJob(16, Square, &work));
    EXPECT_FALSE(scheduler.SubmitJob(-1, Square, &work));
    scheduler.WaitForGroup(16);
    EXPECT_EQ(capture.Levels().size(), 3u);
    EXPECT_TRUE(capture.Contains("Invalid job group ID\n \n(Filename:  Line: 272)"));
    EXPECT_TRUE(capture.Contains("Invalid job group ID\n \n(Filename:  Line: 351)"));

    int empty = scheduler.BeginGroup(4);
    scheduler.WaitForGroup(empty); // nothing submitted: returns and frees the group
    EXPECT_EQ(scheduler.BeginGroup(1), empty);
    scheduler.WaitForGroup(empty);
}

TEST(JobScheduler, ProcessSchedulerLifeCycle)
{
    EXPECT_EQ(GetJobScheduler(), nullptr);
    CreateJobScheduler(4);
    ASSERT_NE(GetJobScheduler(), nullptr);
    EXPECT_EQ(GetJobScheduler()->WorkerCount(), 3);
    DestroyJobScheduler();
    EXPECT_EQ(GetJobScheduler(), nullptr);
    CreateJobScheduler(1);
    EXPECT_EQ(GetJobScheduler()->WorkerCount(), 0);
    DestroyJobScheduler();
}

} // namespace Orvex
