#pragma once

// Spreads short jobs over a fixed pool of "OrvexWorker" threads. A caller
// reserves a group, submits at most the jobs it reserved room for, and waits
// for the group; while it waits it runs the group's remaining jobs itself.
//
//   JobScheduler& jobs = *GetJobScheduler();
//   int group = jobs.BeginGroup(count);
//   for (...) jobs.SubmitJob(group, Work, &items[i], &results[i]);
//   jobs.WaitForGroup(group);

#include "engine/base/DynamicArray.h"
#include "engine/base/Semaphore.h"
#include "engine/base/Thread.h"

#include <atomic>

namespace Orvex
{
typedef int (*JobFunction)(void* userData);

class JobScheduler
{
public:
    static constexpr int kGroupCount = 16;
    static constexpr int kMaxWorkers = 128;

    // Workers for a machine: processors - 1, at most 128.
    static int WorkerCountFor(int processorCount);

    JobScheduler(int workerCount, int groupCount = kGroupCount, int processorHint = -1);
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // A free group with room for maxJobs, or -1 (reported) when all are taken.
    int BeginGroup(int maxJobs);
    // Without workers the job runs at once. False for a bad group id.
    bool SubmitJob(int group, JobFunction function, void* userData, int* result = nullptr);
    // Runs the group's untaken jobs, waits for the rest and frees the group.
    void WaitForGroup(int group);

    int WorkerCount() const { return m_WorkerCount; }
    int GroupCapacity(int group) const { return static_cast<int>(m_Groups[group].jobs.capacity()); }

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
        int workerRefs;
        std::atomic<int> taken;
        std::atomic<int> added;
        DynamicArray<Job> jobs;
        Semaphore done;
    };

    static int WorkerMain(void* scheduler);
    void WorkerLoop();
    bool TakeJob(Group& group, Job& job);
    void RunJob(Group& group, const Job& job);
    int ReserveGroup(bool allowReferenced);

    int m_GroupCount;
    Group* m_Groups;
    int m_WorkerCount;
    Thread* m_Workers;
    std::atomic<bool> m_Quit;
    FastMutex m_Lock;
    Semaphore m_Wake;
    std::atomic<int> m_IdleWorkers;
    std::atomic<int> m_LastActiveGroup;
};

// The process's scheduler: made once during graphics start-up with a worker
// per processor but one (processorCount 0 = this machine's).
void CreateJobScheduler(int processorCount = 0);
void DestroyJobScheduler();
JobScheduler* GetJobScheduler();

} // namespace Orvex
