#include "engine/base/JobScheduler.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

#include <pthread.h>
#include <sched.h>

namespace Orvex
{
namespace
{

JobScheduler* gJobScheduler = nullptr;

// A waiter that finds workers still busy, or a worker that finds no work,
// spins this long before it sleeps: the last jobs of a group usually end
// within it, the next group often comes within it, and no futex is touched.
constexpr auto kWaitSpin = std::chrono::microseconds(20);

// Workers a thread wakes for a group at a time: the caller first, then each woken one.
constexpr int kWakesPerThread = 2;

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

int SlotOf(JobFunction function, int slots)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(function);
    return static_cast<int>(((bits >> 4) * 0x9E3779B97F4A7C15ull) >> 58) % slots;
}

std::uint64_t SteadyNs()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

std::uint64_t ClockNs(clockid_t id)
{
    timespec now{};
    clock_gettime(id, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(now.tv_nsec);
}

// A running average that follows a change within a few samples.
std::uint32_t Blend(std::uint32_t old, std::uint64_t sample)
{
    sample = std::clamp<std::uint64_t>(sample, 1, std::numeric_limits<std::uint32_t>::max());
    return static_cast<std::uint32_t>(old == 0 ? sample : (3ull * old + sample) / 4);
}

} // namespace

JobScheduler::Way JobScheduler::Favoured(std::uint32_t spreadNs, std::uint32_t aloneNs)
{
    // Handing over must win clearly, by an eighth, as a try of the other way
    // must: where the two ways cost about the same, as on a saturated machine,
    // the caller alone is never the slower for long.
    return std::uint64_t(spreadNs) * 8 < std::uint64_t(aloneNs) * 7 ? kSpread : kAlone;
}

std::uint64_t JobScheduler::NowNs() const
{
    const CostClock clock = m_CostClock.load(std::memory_order_relaxed);
    return clock != nullptr ? clock() : SteadyNs();
}

std::uint64_t JobScheduler::ThreadNowNs() const
{
    const CostClock clock = m_CostClock.load(std::memory_order_relaxed);
    return clock != nullptr ? clock() : ClockNs(CLOCK_THREAD_CPUTIME_ID);
}

std::uint64_t JobScheduler::CoarseNowNs() const
{
    const CostClock clock = m_CostClock.load(std::memory_order_relaxed);
    return clock != nullptr ? clock() : ClockNs(CLOCK_MONOTONIC_COARSE);
}

int JobScheduler::WorkerCountFor(int processorCount)
{
    int workers = processorCount - 1;
    if (workers < 0)
        return 0;
    return workers > kMaxWorkers ? kMaxWorkers : workers;
}

JobScheduler::JobScheduler(int workerCount, int groupCount, int processorHint)
    : m_GroupCount(groupCount), m_Groups(nullptr), m_WorkerCount(workerCount), m_Workers(nullptr), m_Quit(false),
      m_LastActiveGroup(0)
{
    m_Groups = new Group[static_cast<size_t>(groupCount)];
    if (groupCount > 1)
    {
        m_HomeOwner = &s_AloneJobs;
        m_Groups[kHomeGroup].pending.store(kHomeFree, std::memory_order_relaxed);
    }
    if (workerCount >= 1)
    {
        m_BusyUntil = new std::atomic<std::uint64_t>[static_cast<size_t>(workerCount)]();
        m_Workers = new Thread[static_cast<size_t>(workerCount)];
        for (int i = 0; i < workerCount; ++i)
        {
            m_Workers[i].SetName("OrvexWorker");
            m_Workers[i].Run(&JobScheduler::WorkerMain, this, 0, processorHint < 0 ? -1 : processorHint + i);
        }
    }
}

JobScheduler::~JobScheduler()
{
    if (m_WorkerCount > 0)
    {
        m_Quit.store(true, std::memory_order_seq_cst);
        for (int i = 0; i < m_WorkerCount; ++i)
            m_Wake[PoolOf(i)].Signal();
        for (int i = 0; i < m_WorkerCount; ++i)
            m_Workers[i].WaitForExit(true);
        delete[] m_Workers;
    }
    delete[] m_BusyUntil;
    delete[] m_Groups;
}

int JobScheduler::ReserveGroup(bool allowReferenced)
{
    for (int i = 0; i < m_GroupCount; ++i)
    {
        Group& group = m_Groups[i];
        int unclaimed = -1;
        if (group.pending.load(std::memory_order_relaxed) == -1 &&
            (allowReferenced || group.workerRefs.load(std::memory_order_relaxed) == 0) &&
            group.pending.compare_exchange_strong(unclaimed, 1, std::memory_order_acquire))
            return i;
    }
    return -1;
}

int JobScheduler::BeginGroupElsewhere(int maxJobs)
{
    // A free group no worker refers to is claimed without the lock; one that
    // a worker still refers to is waited for under it.
    int id = TakeHomeGroup();
    if (id < 0)
        id = ReserveGroup(false);
    if (id < 0)
    {
        m_Lock.Lock();
        id = ReserveGroup(false);
        if (id < 0)
            id = ReserveGroup(true);
        if (id < 0)
        {
            m_Lock.Unlock();
            ReportLogEntry("JobScheduler: too many job groups", 0, "", 301, kLogModeError);
            return -1;
        }
        while (m_Groups[id].workerRefs.load(std::memory_order_relaxed) != 0)
        {
            m_Lock.Unlock();
            ThreadSleep(0.0);
            m_Lock.Lock();
        }
        m_Lock.Unlock();
    }
    Group& group = m_Groups[id];
    group.submitted = 0;
    group.handedOver = false;
    group.reserved = maxJobs < 0 ? 0 : maxJobs;
    PrepareGroup(group);
    // As the first job would choose, were it of the group's last alone function.
    const std::uint32_t lastCost =
        group.lastAloneCost != nullptr ? group.lastAloneCost->load(std::memory_order_relaxed) : 0;
    group.aloneFunction = lastCost != 0 && std::uint64_t(lastCost) * std::uint64_t(std::max(maxJobs, 1)) <
                                               kWorkPerWorkerNs
                              ? group.lastAloneFunction
                              : nullptr;
    group.record = -1;
    return id;
}

void JobScheduler::PrepareGroup(Group& group)
{
    // A worker may still look at the group: it claims a job only by moving
    // `taken` on from the value it read, and only below `added`. Emptied in
    // this order, it never sees the last group's count of jobs above a new
    // group's `taken`. (A group's jobs run on its caller until here, touching
    // neither, and the last group left them equal.)
    group.added.store(0, std::memory_order_relaxed);
    group.taken.store(0, std::memory_order_release);
    group.perWorker = 0;
    group.way = kUndecided;
    group.callerNs = 0;
    const uint32_t capacity = (static_cast<uint32_t>(group.reserved) + 255u) & ~255u;
    group.jobs.reserve(capacity);
    group.jobs.resize(static_cast<uint32_t>(group.reserved));
    group.prepared = true;
}

std::uint64_t JobScheduler::PerWorkerOf(Group& group) const
{
    if (group.perWorker == 0)
        group.perWorker = WorkPerWorker();
    return group.perWorker;
}

bool JobScheduler::SubmitJobElsewhere(int id, JobFunction function, void* userData, int* result)
{
    if (m_WorkerCount == 0)
    {
        int value = function(userData);
        if (result != nullptr)
            *result = value;
        return true;
    }
    if (id < 0 || id >= m_GroupCount)
    {
        ReportLogEntry("Invalid job group ID", 0, "", 272, kLogModeError);
        return false;
    }
    Group& group = m_Groups[id];
    if (!group.prepared)
        PrepareGroup(group);
    if (function == group.aloneFunction)
    {
        // A group too small to hand over, and a job like its first that is
        // one of the few timed to keep the cost known (SubmitJob ran the rest).
        group.way = kAlone;
        ++group.submitted;
        const int value = RunTimed(Job{function, userData, result});
        if (result != nullptr)
            *result = value;
        return true;
    }
    // Jobs of the alone function the group began with ran before this one:
    // the group is the caller's, as it would have been from its first job.
    if (group.way == kUndecided && group.submitted > 0)
        group.way = kAlone;
    // A job never seen yet counts as a worker's worth of work, so the first ones spread.
    const std::atomic<std::uint32_t>* learnt = CostOf(function);
    const std::uint32_t cost = learnt != nullptr ? learnt->load(std::memory_order_relaxed) : 0;
    const std::uint64_t jobWork = cost != 0 ? cost : PerWorkerOf(group);
    // This job and the ones the group still has room for: what is left to do
    // decides, so a group's first jobs go to workers and its small tail does not.
    const int reserved = static_cast<int>(group.jobs.size());
    const int left = group.submitted < reserved ? reserved - group.submitted : 1;
    ++group.submitted;
    const std::uint64_t leftWork = jobWork * static_cast<std::uint64_t>(left);
    // Work below the least a worker is ever worth needs no look at the back-off.
    const bool tooLittle = cost != 0 && (leftWork < kWorkPerWorkerNs || leftWork < PerWorkerOf(group));
    if (group.way == kUndecided)
    {
        group.aloneFunction = nullptr;
        // The first job's function and the group's whole work choose the record it is judged by.
        if (tooLittle)
        {
            group.way = kAlone;
            group.aloneFunction = function;
            group.lastAloneFunction = function;
            group.lastAloneCost = learnt;
        }
        else
        {
            group.record = RecordFor(function, leftWork, true);
            group.way = ChooseWay(group.record, group.tryingOtherWay);
        }
    }
    if (group.way == kAlone || tooLittle)
    {
        // Too little left to pay for a hand-over, or handing this group's jobs
        // over has lately cost the caller more than running them: the caller's.
        // A group no record judges runs most such jobs untimed, as without
        // workers; every few are timed, so a job that grows is noticed.
        int value;
        if (group.record < 0 && cost != 0 && !TimeThisAloneJob())
            value = function(userData);
        else
        {
            std::uint64_t took = 0;
            value = RunTimed(Job{function, userData, result}, &took);
            group.callerNs += took;
        }
        if (result != nullptr)
            *result = value;
        return true;
    }
    const std::uint64_t start = NowNs();
    group.pending.fetch_add(1);
    int index = group.added.load();
    if (static_cast<uint32_t>(index) >= group.jobs.size())
    {
        // More jobs than the group reserved room for: run it here rather
        // than write past the array.
        group.pending.fetch_sub(1);
        int value = function(userData);
        if (result != nullptr)
            *result = value;
        group.callerNs += NowNs() - start;
        return true;
    }
    group.jobs[static_cast<uint32_t>(index)] = Job{function, userData, result};
    if (!group.handedOver)
    {
        // What only a handed-over group uses is emptied at its first hand-over,
        // before any worker can see a job of it. The caller's waiting marks are
        // always clear between groups, and the record's try is set with the record.
        group.preemptingWakes = leftWork >= kPreemptingWakeWorkNs;
        group.wantedWorkers.store(0, std::memory_order_relaxed);
        group.wokenWorkers.store(0, std::memory_order_relaxed);
        group.handedOverWork.store(0, std::memory_order_relaxed);
    }
    group.handedOver = true;
    group.added.fetch_add(1);
    m_QueuedJobs.fetch_add(1, std::memory_order_release);
    WakeWorkers(group, std::max(1, WorkersFor(leftWork)));
    group.callerNs += NowNs() - start;
    return true;
}

int JobScheduler::WorkersForGroup(JobFunction function, int jobs)
{
    if (m_WorkerCount == 0 || jobs <= 0)
        return 0;
    // As SubmitJob would judge the group at its first job.
    const std::uint32_t cost = EstimatedJobCost(function);
    const std::uint64_t perWorker = WorkPerWorker();
    const std::uint64_t jobWork = cost != 0 ? cost : perWorker;
    const std::uint64_t work = jobWork * static_cast<std::uint64_t>(jobs);
    if (cost != 0 && work < perWorker)
        return 0;
    bool otherWay = false;
    if (NextWay(RecordFor(function, work, false), otherWay) == kAlone)
        return 0;
    return FreeWorkers(std::max(1, WorkersFor(work)), jobWork);
}

int JobScheduler::RunAlone(JobFunction function, void* userData, int jobs)
{
    jobs = std::max(jobs, 1);
    const std::uint32_t cost = EstimatedJobCost(function);
    const std::uint64_t perWorker = WorkPerWorker();
    const std::uint64_t work = (cost != 0 ? cost : perWorker) * static_cast<std::uint64_t>(jobs);
    int record = -1;
    bool otherWay = false;
    if (m_WorkerCount > 0 && (cost == 0 || work >= perWorker))
    {
        record = RecordFor(function, work, true);
        // Counted among its record's groups only when the caller alone is the
        // record's next way: run so for want of a free worker, the way due
        // (handing over, or its try) stays due.
        if (NextWay(record, otherWay) == kAlone)
            ChooseWay(record, otherWay);
        else
            otherWay = false;
    }
    const std::uint64_t start = NowNs();
    const int value = function(userData);
    const std::uint64_t took = NowNs() - start;
    RecordCost(function, static_cast<std::uint32_t>(
                             std::min<std::uint64_t>(took / static_cast<std::uint64_t>(jobs),
                                                     std::numeric_limits<std::uint32_t>::max())));
    RecordWay(record, kAlone, otherWay, took, jobs);
    return value;
}

int JobScheduler::RecordFor(JobFunction function, std::uint64_t work, bool claim)
{
    const int slot = SlotFor(function, claim);
    if (slot < 0)
        return -1;
    // By the work alone: a class that moved with the back-off would meet a
    // record never tried, and hand over first, at every change of load.
    int size = 0;
    for (work /= kWorkPerWorkerNs / 4 + 1; work > 0 && size < kSizeClasses - 1; work /= 2)
        ++size;
    return slot * kSizeClasses + size;
}

int JobScheduler::FreeWorkers(int wanted, std::uint64_t soonNs) const
{
    if (m_Idle[0].load(std::memory_order_relaxed) + m_Idle[1].load(std::memory_order_relaxed) >= wanted)
        return wanted;
    // A sleeping or searching worker runs no job: its entry is 0.
    const std::uint64_t soon = NowNs() + soonNs;
    int free = 0;
    for (int i = 0; i < m_WorkerCount && free < wanted; ++i)
        if (m_BusyUntil[i].load(std::memory_order_relaxed) <= soon)
            ++free;
    return free;
}

int JobScheduler::SlotFor(JobFunction function, bool claim)
{
    const int first = SlotOf(function, kCostSlots);
    for (int i = 0; i < kCostSlots; ++i)
    {
        const int index = (first + i) % kCostSlots;
        CostSlot& slot = m_Costs[index];
        JobFunction owner = slot.function.load(std::memory_order_acquire);
        if (owner == nullptr && claim &&
            slot.function.compare_exchange_strong(owner, function, std::memory_order_acq_rel))
            owner = function;
        if (owner == function)
            return index;
        if (owner == nullptr)
            return -1;
    }
    return -1;
}

JobScheduler::Way JobScheduler::NextWay(int record, bool& otherWay) const
{
    otherWay = false;
    if (record < 0)
        return kSpread;
    const CostSlot& slot = m_Costs[record / kSizeClasses];
    const int size = record % kSizeClasses;
    const std::uint32_t spread = slot.spreadNs[size].load(std::memory_order_relaxed);
    const std::uint32_t alone = slot.aloneNs[size].load(std::memory_order_relaxed);
    // Each way is tried before the two are compared: handing over first.
    if (spread == 0)
        return kSpread;
    if (alone == 0)
        return kAlone;
    const Way better = Favoured(spread, alone);
    const std::uint32_t shift = std::min(slot.tryShift[size].load(std::memory_order_relaxed), kMaxTryShift);
    if (slot.sinceTry[size].load(std::memory_order_relaxed) + 1 >= (kTryOtherWayEvery << shift))
    {
        otherWay = true;
        return better == kSpread ? kAlone : kSpread;
    }
    return better;
}

JobScheduler::Way JobScheduler::ChooseWay(int record, bool& otherWay)
{
    const Way way = NextWay(record, otherWay);
    if (record < 0)
        return way;
    CostSlot& slot = m_Costs[record / kSizeClasses];
    const int size = record % kSizeClasses;
    // Groups count toward the next try once both ways are known.
    if (slot.spreadNs[size].load(std::memory_order_relaxed) == 0 ||
        slot.aloneNs[size].load(std::memory_order_relaxed) == 0)
        return way;
    if (otherWay)
    {
        slot.sinceTry[size].store(0, std::memory_order_relaxed);
        m_OtherWayTries.fetch_add(1, std::memory_order_relaxed);
    }
    else
        slot.sinceTry[size].fetch_add(1, std::memory_order_relaxed);
    return way;
}

void JobScheduler::RecordWay(int record, Way way, bool tryingOtherWay, std::uint64_t callerNs, int jobs)
{
    if (record < 0 || jobs <= 0 || way == kUndecided)
        return;
    CostSlot& slot = m_Costs[record / kSizeClasses];
    const int size = record % kSizeClasses;
    std::atomic<std::uint32_t>& average = way == kAlone ? slot.aloneNs[size] : slot.spreadNs[size];
    const std::uint64_t perJob = callerNs / static_cast<std::uint64_t>(jobs);
    if (tryingOtherWay)
    {
        // The way not taken won clearly (by an eighth): back to the shortest
        // wait before its next try; else the wait doubles.
        const std::atomic<std::uint32_t>& other = way == kAlone ? slot.spreadNs[size] : slot.aloneNs[size];
        const bool won = perJob * 8 < std::uint64_t(other.load(std::memory_order_relaxed)) * 7;
        const std::uint32_t shift = slot.tryShift[size].load(std::memory_order_relaxed);
        slot.tryShift[size].store(won ? 0 : std::min(shift + 1, kMaxTryShift), std::memory_order_relaxed);
    }
    average.store(Blend(average.load(std::memory_order_relaxed), perJob), std::memory_order_relaxed);
}

void JobScheduler::WakeWorkers(Group& group, int slices)
{
    if (slices > group.wantedWorkers.load(std::memory_order_relaxed))
        group.wantedWorkers.store(slices, std::memory_order_relaxed);
    const int woken = group.wokenWorkers.load(std::memory_order_relaxed);
    if (woken < kWakesPerThread)
        WakeMore(group, kWakesPerThread - woken, 0, true);
}

int JobScheduler::PoolOf(int worker) const
{
    return worker < kWakesPerThread ? kCallersPool : kWorkersPool;
}

bool JobScheduler::WakeFrom(int pool)
{
    if (m_Idle[pool].load() <= 0)
        return false;
    if (m_Idle[pool].fetch_sub(1) - 1 < 0)
    {
        m_Idle[pool].fetch_add(1);
        return false;
    }
    m_Wake[pool].Signal();
    return true;
}

void JobScheduler::WakeMore(Group& group, int count, int claiming, bool byCaller)
{
    // A worker per slice of the work left. A wake can cost the waker its
    // processor on a busy machine: the caller makes few, and for a group too
    // small to make up for that only of the workers that never take it; the
    // woken make the rest.
    const bool gentle = byCaller && !group.preemptingWakes;
    for (int untaken = group.added.load() - group.taken.load() - claiming; untaken > 0 && count > 0;
         --untaken, --count)
    {
        if (group.wokenWorkers.load(std::memory_order_relaxed) >=
            group.wantedWorkers.load(std::memory_order_relaxed))
            break;
        if (!(gentle ? WakeFrom(kCallersPool) : WakeFrom(kWorkersPool) || WakeFrom(kCallersPool)))
            break;
        group.wokenWorkers.fetch_add(1, std::memory_order_relaxed);
    }
}

int JobScheduler::WorkersFor(std::uint64_t workNs) const
{
    return static_cast<int>(
        std::min<std::uint64_t>(workNs / WorkPerWorker(), static_cast<std::uint64_t>(m_WorkerCount)));
}

std::uint32_t JobScheduler::EstimatedJobCost(JobFunction function) const
{
    const std::atomic<std::uint32_t>* cost = CostOf(function);
    return cost != nullptr ? cost->load(std::memory_order_relaxed) : 0;
}

const std::atomic<std::uint32_t>* JobScheduler::CostOf(JobFunction function) const
{
    const int first = SlotOf(function, kCostSlots);
    for (int i = 0; i < kCostSlots; ++i)
    {
        const CostSlot& slot = m_Costs[(first + i) % kCostSlots];
        const JobFunction owner = slot.function.load(std::memory_order_acquire);
        if (owner == function)
            return &slot.nanoseconds;
        if (owner == nullptr)
            return nullptr;
    }
    return nullptr;
}

void JobScheduler::RecordCost(JobFunction function, std::uint32_t nanoseconds)
{
    nanoseconds = std::max<std::uint32_t>(nanoseconds, 1);
    const int first = SlotOf(function, kCostSlots);
    for (int i = 0; i < kCostSlots; ++i)
    {
        CostSlot& slot = m_Costs[(first + i) % kCostSlots];
        JobFunction owner = slot.function.load(std::memory_order_acquire);
        if (owner == nullptr && slot.function.compare_exchange_strong(owner, function, std::memory_order_acq_rel))
            owner = function;
        if (owner != function)
            continue;
        slot.nanoseconds.store(Blend(slot.nanoseconds.load(std::memory_order_relaxed), nanoseconds),
                               std::memory_order_relaxed);
        return;
    }
    // A full table learns nothing more: unknown functions keep spreading.
}

std::uint64_t JobScheduler::WorkPerWorker() const
{
    return static_cast<std::uint64_t>(kWorkPerWorkerNs) * static_cast<std::uint64_t>(BackOff());
}

int JobScheduler::BackOff() const
{
    const int backOff = m_BackOff.load(std::memory_order_relaxed);
    if (backOff <= 1)
        return 1;
    // Eased with time as well as by a group that paid: a back-off so high that
    // nothing is handed over any more would otherwise never come down.
    const std::int64_t since =
        static_cast<std::int64_t>(CoarseNowNs()) - m_BackOffSince.load(std::memory_order_relaxed);
    const std::int64_t halvings = std::max<std::int64_t>(since, 0) / 1000000000LL;
    return halvings >= 31 ? 1 : std::max(1, backOff >> halvings);
}

void JobScheduler::SetBackOffForTests(int factor)
{
    m_BackOff.store(std::max(factor, 1), std::memory_order_relaxed);
    m_BackOffSince.store(static_cast<std::int64_t>(CoarseNowNs()), std::memory_order_relaxed);
}

void JobScheduler::JudgeHandOver(std::uint64_t blockedNs, std::uint64_t workersNs)
{
    constexpr int kMaxBackOff = 64;
    const auto now = static_cast<std::int64_t>(CoarseNowNs());
    const int backOff = BackOff();
    if (blockedNs > workersNs && backOff < kMaxBackOff)
    {
        // The caller waited longer than the workers' jobs would have taken it: they were late or slow.
        m_BackOff.store(backOff * 2, std::memory_order_relaxed);
        m_BackOffSince.store(now, std::memory_order_relaxed);
    }
    else if (backOff > 1 && blockedNs * 2 < workersNs)
    {
        m_BackOff.store(backOff / 2, std::memory_order_relaxed);
        m_BackOffSince.store(now, std::memory_order_relaxed);
    }
}

int JobScheduler::RunTimed(const Job& job, std::uint64_t* nanoseconds, bool threadTime)
{
    // A worker counts the processor time its job had: on a busy machine its
    // wall time also holds the time it waited for a processor.
    const auto clock = [this, threadTime]
    { return static_cast<long long>(threadTime ? ThreadNowNs() : NowNs()); };
    const long long start = clock();
    const int value = job.function(job.userData);
    const long long elapsed = std::max(0LL, clock() - start);
    if (nanoseconds != nullptr)
        *nanoseconds = static_cast<std::uint64_t>(elapsed);
    RecordCost(job.function,
               static_cast<std::uint32_t>(std::min<long long>(elapsed, std::numeric_limits<std::uint32_t>::max())));
    return value;
}

bool JobScheduler::TakeJob(Group& group, Job& job, int leave)
{
    for (;;)
    {
        int taken = group.taken.load();
        if (taken + leave >= group.added.load())
            return false;
        if (group.taken.compare_exchange_weak(taken, taken + 1))
        {
            job = group.jobs[static_cast<uint32_t>(taken)];
            return true;
        }
    }
}

int JobScheduler::LeftForCaller(const Group& group) const
{
    if (!group.callerWaiting.load() || group.added.load() - group.taken.load() != 1)
        return 0;
    const auto soon = static_cast<std::uint64_t>(std::chrono::nanoseconds(kWaitSpin).count());
    return group.callerFreeAt.load(std::memory_order_relaxed) <= NowNs() + soon ? 1 : 0;
}

std::uint64_t JobScheduler::RunJob(Group& group, const Job& job, int worker)
{
    const bool onWorker = worker >= 0;
    if (onWorker)
    {
        // A job never timed yet is taken for a worker's worth of work.
        const std::uint32_t cost = EstimatedJobCost(job.function);
        m_BusyUntil[worker].store(NowNs() + (cost != 0 ? cost : WorkPerWorker()), std::memory_order_relaxed);
    }
    std::uint64_t took = 0;
    int value = RunTimed(job, &took, onWorker);
    if (onWorker)
        m_BusyUntil[worker].store(0, std::memory_order_relaxed);
    group.handedOverWork.fetch_add(took, std::memory_order_relaxed);
    // The result is stored before the count drops: the waiter's own
    // decrement or the done signal orders it before WaitForGroup returns.
    if (job.result != nullptr)
        *job.result = value;
    if (group.pending.fetch_sub(1) - 1 == 0)
        group.done.Signal();
    return took;
}

int JobScheduler::WorkerMain(void* scheduler)
{
    static_cast<JobScheduler*>(scheduler)->WorkerLoop();
    return 0;
}

bool JobScheduler::SpinForJobs(int queued) const
{
    const auto end = std::chrono::steady_clock::now() + kWaitSpin;
    for (int spins = 1;; ++spins)
    {
        if (m_QueuedJobs.load(std::memory_order_acquire) != queued || m_Quit.load())
            return true;
        CpuRelax();
        if (spins % 64 == 0 && std::chrono::steady_clock::now() > end)
            return false;
    }
}

void JobScheduler::WorkerLoop()
{
    const int self = m_NextWorkerIndex.fetch_add(1);
    const int pool = PoolOf(self);
    if (pool == kCallersPool)
    {
        // Woken on a busy machine, such a worker waits for a processor to come
        // free rather than taking its waker's: a caller that lost its
        // processor at its wakes waited for workers that held no job, and a
        // small group then cost it more handed over than alone. A worker that
        // never gets a processor holds nothing: it claims a job only as it runs it.
        sched_param param{};
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
    }
    int current = -1;
    int queued = m_QueuedJobs.load(std::memory_order_acquire);
    while (!m_Quit.load())
    {
        Job job;
        if (current != -1 && current == m_LastActiveGroup.load() &&
            TakeJob(m_Groups[current], job, LeftForCaller(m_Groups[current])))
        {
            RunJob(m_Groups[current], job, self);
            continue;
        }

        m_Lock.Lock();
        if (current != -1)
            m_Groups[current].workerRefs.fetch_sub(1, std::memory_order_relaxed);
        current = -1;
        int start = m_LastActiveGroup.load();
        bool found = false;
        for (int tries = 0, index = start; tries < m_GroupCount; ++tries)
        {
            index = index + 1 >= m_GroupCount ? 0 : index + 1;
            const Group& group = m_Groups[index];
            if (group.added.load() - group.taken.load() > LeftForCaller(group))
            {
                m_Groups[index].workerRefs.fetch_add(1, std::memory_order_relaxed);
                m_LastActiveGroup.store(index);
                current = index;
                found = true;
                break;
            }
        }
        m_Lock.Unlock();

        if (found)
        {
            // The wakes come before the claim: a job is claimed only as it is
            // run, so a worker that loses its processor inside a wake holds
            // none the waiting caller could have run.
            WakeMore(m_Groups[current], kWakesPerThread, 1);
            if (TakeJob(m_Groups[current], job, LeftForCaller(m_Groups[current])))
                RunJob(m_Groups[current], job, self);
            continue;
        }
        // A worker that just ran out of work looks for a little while before it
        // sleeps: the next group of a frame often follows at once.
        if (queued != m_QueuedJobs.load(std::memory_order_acquire) || SpinForJobs(queued))
        {
            queued = m_QueuedJobs.load(std::memory_order_acquire);
            continue;
        }
        m_Idle[pool].fetch_add(1);
        if (m_QueuedJobs.load(std::memory_order_acquire) != queued)
        {
            // A job queued between the last look and the count above found no
            // idle worker to wake: take the count back and look again. A
            // waker that took it meanwhile has signalled, and that is taken.
            if (m_Idle[pool].fetch_sub(1) - 1 < 0)
            {
                m_Idle[pool].fetch_add(1);
                m_Wake[pool].WaitForSignal();
            }
            continue;
        }
        m_Wake[pool].WaitForSignal();
    }
    if (current != -1)
    {
        m_Lock.Lock();
        m_Groups[current].workerRefs.fetch_sub(1, std::memory_order_relaxed);
        m_Lock.Unlock();
    }
}

void JobScheduler::WaitForGroupElsewhere(int id)
{
    if (id < 0 || id >= m_GroupCount)
    {
        ReportLogEntry("Invalid job group ID", 0, "", 351, kLogModeError);
        return;
    }
    Group& group = m_Groups[id];
    if (!group.handedOver)
    {
        // Every job ran on the caller and no worker saw one: nothing to wait
        // for, what they took is already counted, and the group is free again.
        RecordWay(group.record, static_cast<Way>(group.way), group.tryingOtherWay, group.callerNs, group.submitted);
        group.pending.store(FreeState(id), std::memory_order_release);
        return;
    }
    const std::uint64_t waitStart = NowNs();
    std::uint64_t callerWork = 0;
    std::uint64_t blocked = 0;
    if (group.pending.fetch_sub(1) - 1 != 0)
    {
        group.callerFreeAt.store(0, std::memory_order_relaxed);
        group.callerWaiting.store(true);
        m_LastActiveGroup.store(id);
        Job job;
        // Busy from the claim until its job's end is known.
        for (;;)
        {
            group.callerFreeAt.store(std::numeric_limits<std::uint64_t>::max(), std::memory_order_relaxed);
            if (!TakeJob(group, job))
                break;
            group.callerFreeAt.store(NowNs() + EstimatedJobCost(job.function), std::memory_order_relaxed);
            callerWork += RunJob(group, job, -1);
        }
        group.callerFreeAt.store(0, std::memory_order_relaxed);
        const std::uint64_t blockedFrom = NowNs();
        const auto spinEnd = std::chrono::steady_clock::now() + kWaitSpin;
        for (int spins = 1; group.pending.load() != 0; ++spins)
        {
            CpuRelax();
            if (spins % 64 == 0 && std::chrono::steady_clock::now() > spinEnd)
                break;
        }
        group.done.WaitForSignal();
        blocked = NowNs() - blockedFrom;
        group.callerWaiting.store(false);
    }
    if (group.handedOver)
    {
        const std::uint64_t workersWork = group.handedOverWork.load(std::memory_order_relaxed) - callerWork;
        JudgeHandOver(blocked, workersWork);
    }
    group.callerNs += NowNs() - waitStart;
    RecordWay(group.record, static_cast<Way>(group.way), group.tryingOtherWay, group.callerNs, group.submitted);
    // Every job has ended and dropped its count: the group is free again.
    group.pending.store(FreeState(id), std::memory_order_release);
}

void CreateJobScheduler(int processorCount)
{
    if (processorCount <= 0)
        processorCount = GetSystemProcessorCount();
    gJobScheduler = new JobScheduler(JobScheduler::WorkerCountFor(processorCount));
}

void DestroyJobScheduler()
{
    delete gJobScheduler;
    gJobScheduler = nullptr;
}

JobScheduler* GetJobScheduler()
{
    return gJobScheduler;
}

} // namespace Orvex
