#include "engine/base/JobScheduler.h"

#include "engine/base/Log.h"

namespace Orvex
{
namespace
{

JobScheduler* gJobScheduler = nullptr;

} // namespace

int JobScheduler::WorkerCountFor(int processorCount)
{
    int workers = processorCount - 1;
    if (workers < 0)
        return 0;
    return workers > kMaxWorkers ? kMaxWorkers : workers;
}

JobScheduler::JobScheduler(int workerCount, int groupCount, int processorHint)
    : m_GroupCount(groupCount), m_Groups(nullptr), m_WorkerCount(workerCount), m_Workers(nullptr), m_Quit(false),
      m_IdleWorkers(0), m_LastActiveGroup(0)
{
    m_Groups = new Group[static_cast<size_t>(groupCount)];
    if (workerCount >= 1)
    {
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
            m_Wake.Signal();
        for (int i = 0; i < m_WorkerCount; ++i)
            m_Workers[i].WaitForExit(true);
        delete[] m_Workers;
    }
    delete[] m_Groups;
}

int JobScheduler::ReserveGroup(bool allowReferenced)
{
    for (int i = 0; i < m_GroupCount; ++i)
    {
        Group& group = m_Groups[i];
        if (group.pending.load() == -1 && (allowReferenced || group.workerRefs == 0))
        {
            group.pending.store(1);
            return i;
        }
    }
    return -1;
}

int JobScheduler::BeginGroup(int maxJobs)
{
    m_Lock.Lock();
    int id = ReserveGroup(false);
    if (id < 0)
        id = ReserveGroup(true);
    if (id < 0)
    {
        m_Lock.Unlock();
        ReportLogEntry("JobScheduler: too many job groups", 0, "", 301, kLogModeError);
        return -1;
    }
    Group& group = m_Groups[id];
    while (group.workerRefs != 0)
    {
        m_Lock.Unlock();
        ThreadSleep(0.0);
        m_Lock.Lock();
    }
    group.taken.store(0);
    group.added.store(0);
    uint32_t capacity = (static_cast<uint32_t>(maxJobs < 0 ? 0 : maxJobs) + 255u) & ~255u;
    group.jobs.reserve(capacity);
    group.jobs.resize(static_cast<uint32_t>(maxJobs < 0 ? 0 : maxJobs));
    m_Lock.Unlock();
    return id;
}

bool JobScheduler::SubmitJob(int id, JobFunction function, void* userData, int* result)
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
        return true;
    }
    group.jobs[static_cast<uint32_t>(index)] = Job{function, userData, result};
    int added = group.added.fetch_add(1) + 1;

    for (int untaken = added - group.taken.load(); untaken > 0; --untaken)
    {
        if (m_IdleWorkers.load() <= 0)
            break;
        if (m_IdleWorkers.fetch_sub(1) - 1 < 0)
        {
            m_IdleWorkers.fetch_add(1);
            break;
        }
        m_Wake.Signal();
    }
    return true;
}

bool JobScheduler::TakeJob(Group& group, Job& job)
{
    for (;;)
    {
        int taken = group.taken.load();
        if (taken >= group.added.load())
            return false;
        if (group.taken.compare_exchange_weak(taken, taken + 1))
        {
            job = group.jobs[static_cast<uint32_t>(taken)];
            return true;
        }
    }
}

void JobScheduler::RunJob(Group& group, const Job& job)
{
    int value = job.function(job.userData);
    // The result is stored before the count drops: the waiter's own
    // decrement or the done signal orders it before WaitForGroup returns.
    if (job.result != nullptr)
        *job.result = value;
    if (group.pending.fetch_sub(1) - 1 == 0)
        group.done.Signal();
}

int JobScheduler::WorkerMain(void* scheduler)
{
    static_cast<JobScheduler*>(scheduler)->WorkerLoop();
    return 0;
}

void JobScheduler::WorkerLoop()
{
    int current = -1;
    while (!m_Quit.load())
    {
        Job job;
        if (current != -1 && current == m_LastActiveGroup.load() && TakeJob(m_Groups[current], job))
        {
            RunJob(m_Groups[current], job);
            continue;
        }

        m_Lock.Lock();
        if (current != -1)
            m_Groups[current].workerRefs--;
        current = -1;
        int start = m_LastActiveGroup.load();
        bool found = false;
        for (int tries = 0, index = start; tries < m_GroupCount; ++tries)
        {
            index = index + 1 >= m_GroupCount ? 0 : index + 1;
            if (TakeJob(m_Groups[index], job))
            {
                m_Groups[index].workerRefs++;
                m_LastActiveGroup.store(index);
                current = index;
                found = true;
                break;
            }
        }
        m_Lock.Unlock();

        if (found)
        {
            RunJob(m_Groups[current], job);
            continue;
        }
        m_IdleWorkers.fetch_add(1);
        m_Wake.WaitForSignal();
    }
    if (current != -1)
    {
        m_Lock.Lock();
        m_Groups[current].workerRefs--;
        m_Lock.Unlock();
    }
}

void JobScheduler::WaitForGroup(int id)
{
    if (id < 0 || id >= m_GroupCount)
    {
        ReportLogEntry("Invalid job group ID", 0, "", 351, kLogModeError);
        return;
    }
    Group& group = m_Groups[id];
    if (group.pending.fetch_sub(1) - 1 != 0)
    {
        m_LastActiveGroup.store(id);
        Job job;
        while (TakeJob(group, job))
            RunJob(group, job);
        group.done.WaitForSignal();
    }
    group.pending.fetch_sub(1);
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
