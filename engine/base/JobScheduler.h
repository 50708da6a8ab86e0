#pragma once

// Spreads short jobs over a fixed pool of "OrvexWorker" threads. A caller
// reserves a group, submits at most the jobs it reserved room for, and waits
// for the group; while it waits it runs the group's remaining jobs itself. The
// scheduler learns what a job of each function costs. The work left in a group
// (the job being submitted and the room reserved after it) decides: while it
// pays for a hand-over the job is queued and a worker woken per slice of it
// (the caller wakes the first two, each woken worker two more, so on a busy
// machine the wakes do not cost the caller its processor); the tail, too
// little to pay for waking one, runs on the caller as it is submitted while
// the woken workers take the queued jobs. Handing over so never costs more
// than it saves. A worker claims a job only as it runs it, and leaves a
// waiting caller the group's last one: the caller waits only on jobs workers
// have begun, never on one claimed and not yet begun. What the caller actually
// spends on a group (its share of the jobs, the hand-over and the wait) is
// measured too, per function and size of group, both when the group was handed
// over and when it ran on the caller alone; a group is handed over only while
// that has cost the caller less, and the other way is tried again now and
// then. A group too small to hand over at all runs as it would without
// workers, but for one job in kTimeAloneJobEvery timed to keep its cost known:
// the thread that made the scheduler begins its first group with no atomic
// claim, and a group that went to no worker is freed by one store. A caller
// whose work can be sliced or not asks first how many workers would take the
// slices (WorkersForGroup) and, told none, runs it whole (RunAlone): slices
// run one by one cost it more than the whole.
// The first workers run under the batch policy: one woken on a busy machine
// waits for a free processor instead of taking its waker's. A caller wakes
// only those for a group of less than kPreemptingWakeWorkNs, so it never
// loses its processor to a wake such a group cannot make up for; the workers
// they wake, and those a larger group's caller wakes, may take a busy
// processor from whatever runs on it.
//
//   JobScheduler& jobs = *GetJobScheduler();
//   int group = jobs.BeginGroup(count);
//   for (...) jobs.SubmitJob(group, Work, &items[i], &results[i]);
//   jobs.WaitForGroup(group);

#include "engine/base/DynamicArray.h"
#include "engine/base/Semaphore.h"
#include "engine/base/Thread.h"

#include <atomic>
#include <cstdint>

namespace Orvex
{
typedef int (*JobFunction)(void* userData);

class JobScheduler
{
public:
    static constexpr int kGroupCount = 16;
    static constexpr int kMaxWorkers = 128;
    // Estimated work a group must bring per worker it wakes; waking one and
    // having it take a job costs some microseconds, more on a busy machine.
    static constexpr std::uint32_t kWorkPerWorkerNs = 200000;
    // Work from which a caller's wakes may cost it its processor on a busy machine.
    static constexpr std::uint64_t kPreemptingWakeWorkNs = 1000000;
    // One job in this many that runs on its caller for want of work to hand
    // over is timed: a timing costs about what the scheduler's other work on
    // such a job does, and a cost that grows is still noticed within a few.
    static constexpr std::uint32_t kTimeAloneJobEvery = 256;

    // Workers for a machine: processors - 1, at most 128.
    static int WorkerCountFor(int processorCount);

    JobScheduler(int workerCount, int groupCount = kGroupCount, int processorHint = -1);
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // A free group with room for maxJobs, or -1 (reported) when all are taken.
    // The home group begun by its owner for jobs like its last alone ones,
    // too few to hand over, only gets what such a group uses: the rest waits
    // for a job that goes elsewhere (most such groups never have one).
    int BeginGroup(int maxJobs)
    {
        if (m_HomeOwner == &s_AloneJobs)
        {
            Group& home = m_Groups[kHomeGroup];
            const std::atomic<std::uint32_t>* lastCost = home.lastAloneCost;
            if (lastCost != nullptr && home.pending.load(std::memory_order_acquire) == kHomeFree &&
                home.workerRefs.load(std::memory_order_relaxed) == 0)
            {
                const std::uint32_t cost = lastCost->load(std::memory_order_relaxed);
                const std::uint64_t room = static_cast<std::uint64_t>(maxJobs > 1 ? maxJobs : 1);
                if (cost != 0 && cost * room < kWorkPerWorkerNs)
                {
                    home.pending.store(1, std::memory_order_relaxed);
                    home.submitted = 0;
                    home.handedOver = false;
                    home.record = -1;
                    home.aloneFunction = home.lastAloneFunction;
                    home.reserved = maxJobs < 0 ? 0 : maxJobs;
                    home.prepared = false;
                    return kHomeGroup;
                }
            }
        }
        return BeginGroupElsewhere(maxJobs);
    }
    // Without workers the job runs at once. False for a bad group id. A job
    // like the first of a group too small to hand over runs here as it is
    // submitted, at the cost of a compare: such groups are the common ones.
    bool SubmitJob(int group, JobFunction function, void* userData, int* result = nullptr)
    {
        if (static_cast<unsigned>(group) < static_cast<unsigned>(m_GroupCount) &&
            function == m_Groups[group].aloneFunction && !TimeThisAloneJob())
        {
            ++m_Groups[group].submitted;
            const int value = function(userData);
            if (result != nullptr)
                *result = value;
            return true;
        }
        return SubmitJobElsewhere(group, function, userData, result);
    }
    // Runs the group's untaken jobs, waits for the rest and frees the group.
    // A group no worker saw and no record judges is only freed, here.
    void WaitForGroup(int group)
    {
        if (static_cast<unsigned>(group) < static_cast<unsigned>(m_GroupCount) && !m_Groups[group].handedOver &&
            m_Groups[group].record < 0)
        {
            m_Groups[group].pending.store(FreeState(group), std::memory_order_release);
            return;
        }
        WaitForGroupElsewhere(group);
    }

    int WorkerCount() const { return m_WorkerCount; }
    // Workers worth waking for this much work, in nanoseconds: one per slice a
    // group must bring per worker, at most WorkerCount(); 0 when the caller is best alone.
    int WorkersFor(std::uint64_t workNs) const;
    // Workers that would take a group of `jobs` jobs of this function were it
    // begun now: 0 when it would run on the caller (too little work, or such
    // groups have lately cost the caller more handed over than alone, but for
    // the rare one that tries the other way again), else as many as its work is
    // worth among the workers idle or free by the time the caller would finish
    // one of its jobs (by the costs learnt of the jobs they run). A caller that
    // hears 0 does best not to slice its work: RunAlone runs it whole.
    int WorkersForGroup(JobFunction function, int jobs);
    // Runs on the caller, in one call, what would have been `jobs` jobs of this
    // function: a group that went to no worker. Its time, shared among the
    // jobs, is learnt as their cost and as what such a group costs the caller
    // alone. The function's value.
    int RunAlone(JobFunction function, void* userData, int jobs);
    // What a job of this function took lately, in nanoseconds; 0 before one ran.
    std::uint32_t EstimatedJobCost(JobFunction function) const;
    // Groups that went the way their record does not favour, to see that it is still tried.
    std::uint32_t OtherWayTries() const { return m_OtherWayTries.load(std::memory_order_relaxed); }
    int GroupCapacity(int group) const { return static_cast<int>(m_Groups[group].jobs.capacity()); }

    // A clock in nanoseconds that replaces both the steady clock and the
    // workers' processor time in every cost the scheduler measures, so a test
    // can step it; nullptr for the real ones. Spin limits stay on the real clock.
    typedef std::uint64_t (*CostClock)();
    void SetCostClockForTests(CostClock clock) { m_CostClock.store(clock, std::memory_order_relaxed); }
    // The factor on kWorkPerWorkerNs now; it halves with each second since it last changed.
    int BackOff() const;
    void SetBackOffForTests(int factor);

private:
    struct Job
    {
        JobFunction function;
        void* userData;
        int* result;
    };
    struct Group
    {
        Group() : pending(-1), workerRefs(0), taken(0), added(0), jobs(kMemDynamicArray) {}
        std::atomic<int> pending;
        // Workers whose current group it is: changed under the lock, read without it.
        std::atomic<int> workerRefs;
        std::atomic<int> taken;
        std::atomic<int> added;
        DynamicArray<Job> jobs;
        Semaphore done;
        // The submitting thread's own: jobs submitted, and the work a worker
        // is worth for the group (0 until a job's work could reach it).
        int submitted = 0;
        std::uint64_t perWorker = 0;
        // Workers the group's work is worth and those woken for it so far.
        std::atomic<int> wantedWorkers{0};
        std::atomic<int> wokenWorkers{0};
        // Whether a job was handed over, and what the handed-over jobs took to run.
        bool handedOver = false;
        // Whether the caller wakes workers that may take its processor: for a
        // group whose work makes up for losing it a while.
        bool preemptingWakes = false;
        std::atomic<std::uint64_t> handedOverWork{0};
        // The caller's way with the group, chosen at its first job: kUndecided,
        // kAlone (every job on the caller as submitted) or kSpread; the record
        // it is judged by; what the caller has spent on it so far.
        int way = 0;
        int record = -1;
        std::uint64_t callerNs = 0;
        // The function of the first job of a group too small for any hand-over.
        JobFunction aloneFunction = nullptr;
        // The last such function of the group and its learnt cost: a group
        // begun with too little room for that cost to pay for a hand-over
        // takes it as its alone function at once, so its first job, when of
        // that function, runs as SubmitJob's others do.
        JobFunction lastAloneFunction = nullptr;
        const std::atomic<std::uint32_t>* lastAloneCost = nullptr;
        // Whether the way is the one its record does not favour, tried again.
        bool tryingOtherWay = false;
        // Room the caller reserved, and whether what a job handed over or
        // judged needs (the job array, the claims, the way) is set up for it.
        int reserved = 0;
        bool prepared = true;
        // Set while the caller is in WaitForGroup, and when it expects to be
        // done with the job it runs there (steady clock, nanoseconds).
        std::atomic<bool> callerWaiting{false};
        std::atomic<std::uint64_t> callerFreeAt{0};
    };
    enum Way
    {
        kUndecided = 0,
        kAlone,
        kSpread
    };
    // Groups are judged by size: a record per doubling of the work a group brings.
    static constexpr int kSizeClasses = 8;
    // One group in this many goes the way not taken, so a change of load is
    // noticed; each time that way fails to win clearly the wait doubles, up to
    // kTryOtherWayEvery << kMaxTryShift groups (about four seconds for a group
    // a frame), so a saturated machine does not pay for a losing hand-over
    // every few frames.
    static constexpr std::uint32_t kTryOtherWayEvery = 16;
    static constexpr std::uint32_t kMaxTryShift = 4;
    // Cost of a function's jobs, learnt as they run, and what its groups cost
    // the caller per job, alone and handed over, by size class: a small table
    // of relaxed atomics.
    struct CostSlot
    {
        std::atomic<JobFunction> function{nullptr};
        std::atomic<std::uint32_t> nanoseconds{0};
        std::atomic<std::uint32_t> aloneNs[kSizeClasses] = {};
        std::atomic<std::uint32_t> spreadNs[kSizeClasses] = {};
        // Groups since the way not taken was last tried, and the doublings of
        // the wait before it is tried again, by size class.
        std::atomic<std::uint32_t> sinceTry[kSizeClasses] = {};
        std::atomic<std::uint32_t> tryShift[kSizeClasses] = {};
    };
    static constexpr int kCostSlots = 64;

    static int WorkerMain(void* scheduler);
    void WorkerLoop();
    // The record a group of this much work of the function is judged by (slot * kSizeClasses + class), or -1.
    int RecordFor(JobFunction function, std::uint64_t work, bool claim);
    // Workers idle or, by the costs learnt, free within `soonNs`; counted up to `wanted`.
    int FreeWorkers(int wanted, std::uint64_t soonNs) const;
    // Claims the group's next job unless no more than `leave` are untaken.
    bool TakeJob(Group& group, Job& job, int leave = 0);
    // What a worker leaves of a group: its last untaken job while the waiting
    // caller is about to be free for it. Taking it would save the caller no
    // more than the rest of its own job, and a worker descheduled with it
    // would hold the caller up for the whole of its wait.
    int LeftForCaller(const Group& group) const;
    // Now on the clock costs are measured by.
    std::uint64_t NowNs() const;
    // This thread's processor time, or the cost clock when set.
    std::uint64_t ThreadNowNs() const;
    // Now to a tick of the system's clock (a few milliseconds), or the cost
    // clock when set: for the back-off's easing, counted in seconds, read at
    // every group.
    std::uint64_t CoarseNowNs() const;
    // Runs a taken job on the worker of that index, or on the caller (-1); what it took in nanoseconds.
    std::uint64_t RunJob(Group& group, const Job& job, int worker);
    // Claims a free group (pending from -1 to 1); one a worker refers to only when allowReferenced.
    int ReserveGroup(bool allowReferenced);
    // The work a worker is worth for the group, read once it is first needed.
    std::uint64_t PerWorkerOf(Group& group) const;
    // Runs a job and learns its cost; the job's value. `nanoseconds` receives what it took,
    // in processor time of the thread with threadTime, else in wall time.
    int RunTimed(const Job& job, std::uint64_t* nanoseconds = nullptr, bool threadTime = false);
    // Any group but the home group begun for jobs too few to hand over.
    int BeginGroupElsewhere(int maxJobs);
    // Sets up what a group's first job that goes elsewhere needs, as a group
    // begun in full has it.
    void PrepareGroup(Group& group);
    // Any job but an untimed one of a group too small to hand over.
    bool SubmitJobElsewhere(int group, JobFunction function, void* userData, int* result);
    // Any group but one that went to no worker and that no record judges.
    void WaitForGroupElsewhere(int group);
    // The home group: the first, kept for the thread that made the scheduler
    // (the frame's own), which begins it with no atomic claim. While free its
    // pending is kHomeFree, which no other thread claims.
    static constexpr int kHomeGroup = 0;
    static constexpr int kHomeFree = -2;
    int FreeState(int group) const { return group == kHomeGroup && m_HomeOwner != nullptr ? kHomeFree : -1; }
    // The home group when this thread owns it, free and no worker refers to it; else -1.
    // Only its owner moves the home group on from kHomeFree: no claim to contend.
    int TakeHomeGroup()
    {
        Group& home = m_Groups[kHomeGroup];
        if (m_HomeOwner != &s_AloneJobs || home.pending.load(std::memory_order_acquire) != kHomeFree ||
            home.workerRefs.load(std::memory_order_relaxed) != 0)
            return -1;
        home.pending.store(1, std::memory_order_relaxed);
        return kHomeGroup;
    }
    const void* m_HomeOwner = nullptr;
    // The learnt cost of the function's jobs, or nullptr before it has a slot.
    const std::atomic<std::uint32_t>* CostOf(JobFunction function) const;
    // Whether this thread times the job it is about to run alone: one in kTimeAloneJobEvery.
    static bool TimeThisAloneJob() { return ++s_AloneJobs % kTimeAloneJobEvery == 0; }
    static inline thread_local std::uint32_t s_AloneJobs = 0;
    // Work a group brings per worker it wakes: more while handing over has not paid lately.
    std::uint64_t WorkPerWorker() const;
    // After a handed-over group: backs off when the waiting caller was blocked longer than the
    // workers' jobs took (it would have been done sooner alone), recovers when handing over paid.
    void JudgeHandOver(std::uint64_t blockedNs, std::uint64_t workersNs);
    void RecordCost(JobFunction function, std::uint32_t nanoseconds);
    // The function's slot, claimed when `claim` and free; -1 when there is none.
    int SlotFor(JobFunction function, bool claim);
    // The way for a group bringing this much work, by its record (slot * kSizeClasses + class);
    // otherWay tells whether it is the way the record does not favour.
    Way ChooseWay(int record, bool& otherWay);
    // The way a record's two averages favour, per job of the caller's time.
    static Way Favoured(std::uint32_t spreadNs, std::uint32_t aloneNs);
    // The way ChooseWay would give next, without counting the group.
    Way NextWay(int record, bool& otherWay) const;
    // What the caller spent on a finished group of `jobs` jobs, per job, into its record.
    void RecordWay(int record, Way way, bool tryingOtherWay, std::uint64_t callerNs, int jobs);
    // The caller wants this many workers on the group; it wakes the first few
    // itself, and each worker that starts on the group wakes a few more.
    void WakeWorkers(Group& group, int slices);
    // `claiming` of the group's untaken jobs are the waker's own next ones, not worth a wake.
    void WakeMore(Group& group, int count, int claiming = 0, bool byCaller = false);
    // Workers a caller wakes for a small group (a few, under the batch policy) and the rest.
    static constexpr int kCallersPool = 0;
    static constexpr int kWorkersPool = 1;
    int PoolOf(int worker) const;
    // Wakes an idle worker of the pool; false when it has none.
    bool WakeFrom(int pool);
    // Waits briefly for the count of queued jobs to move on from `queued`; false when it did not.
    bool SpinForJobs(int queued) const;

    int m_GroupCount;
    Group* m_Groups;
    int m_WorkerCount;
    Thread* m_Workers;
    std::atomic<bool> m_Quit;
    FastMutex m_Lock;
    Semaphore m_Wake[2];
    std::atomic<int> m_Idle[2] = {};
    std::atomic<int> m_LastActiveGroup;
    std::atomic<int> m_QueuedJobs{0}; // jobs ever queued for workers, for spinning workers to watch
    // Factor on kWorkPerWorkerNs, doubled when a group handed over took longer than its jobs
    // would have on the caller alone (a busy machine), halved when it paid; it also halves with
    // each second since it last changed (BackOff), so workers unused since a load spike are tried again.
    std::atomic<int> m_BackOff{1};
    std::atomic<std::int64_t> m_BackOffSince{0};
    CostSlot m_Costs[kCostSlots];
    std::atomic<std::uint32_t> m_OtherWayTries{0};
    std::atomic<CostClock> m_CostClock{nullptr};
    // Per worker, when the job it runs should end by its learnt cost (cost
    // clock); 0 while it runs none. Workers take their index as they start.
    std::atomic<std::uint64_t>* m_BusyUntil = nullptr;
    std::atomic<int> m_NextWorkerIndex{0};
};

// The process's scheduler: made once during graphics start-up with a worker
// per processor but one (processorCount 0 = the processors this process may run on).
void CreateJobScheduler(int processorCount = 0);
void DestroyJobScheduler();
JobScheduler* GetJobScheduler();

} // namespace Orvex
