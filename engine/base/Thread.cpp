/*
 * Starts, names, prioritises and joins POSIX threads, with helpers for sleeping, counting
 * processors and recognising the main thread. Run stores the entry function and creates the
 * thread; ThreadEntry then applies name and priority, sets up the thread's memory, calls the entry
 * function and tears the memory down. Both threads work on the same Thread object, so it must
 * outlive the new thread; WaitForExit joins to make sure of that.
 */
#include "engine/base/Thread.h"

#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace Orvex
{
namespace
{

// It has no initialiser of its own that could run later and overwrite the value recorded at load
// time.
ThreadId gMainThreadID;

// Recorded when the program image is loaded: before main, on the thread that
// later runs the frame loop.
__attribute__((constructor(101))) void RecordMainThreadID()
{
    gMainThreadID = pthread_self();
}

} // namespace

ThreadId GetCurrentThreadID()
{
    return pthread_self();
}

ThreadId GetMainThreadID()
{
    return gMainThreadID;
}

bool CurrentThreadIsMainThread()
{
    return pthread_equal(pthread_self(), gMainThreadID) != 0;
}

void SetMainThreadID(ThreadId id)
{
    gMainThreadID = id;
}

void ThreadSleepParts(double seconds, long& wholeSeconds, long& nanoseconds)
{
    float asFloat = static_cast<float>(seconds);
    // Taking off almost 1 before the truncation rounds negative values down: -0.5 gives -1 whole
    // second and 500000000 nanoseconds. 1.25 gives 1 and 250000000.
    if (asFloat < 0.0f)
        asFloat -= 0.99999994f;
    wholeSeconds = static_cast<long>(asFloat);
    long micros = static_cast<long>((seconds - static_cast<double>(wholeSeconds)) * 1000000.0);
    nanoseconds = micros * 1000;
}

void ThreadSleep(double seconds)
{
    long whole, nanos;
    ThreadSleepParts(seconds, whole, nanos);
    if (whole < 0)
        return;
    timespec request;
    request.tv_sec = whole;
    // Single precision can misplace the whole seconds: 16777217.0 becomes 16777216 with 1000000000
    // nanoseconds left over. nanosleep rejects values outside 0 to 999999999.
    request.tv_nsec = nanos < 0 ? 0 : (nanos > 999999999 ? 999999999 : nanos);
    // A signal (the script collector stops threads by one) ends the sleep
    // early: sleep the rest.
    while (nanosleep(&request, &request) != 0 && errno == EINTR)
    {
    }
}

int GetSystemProcessorCount()
{
    // The processors this process may run on: fewer than the machine's under a CPU set or container limit.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
    {
        const int count = CPU_COUNT(&allowed);
        if (count >= 1)
            return count;
    }
    // Reached when the affinity mask cannot be read. sysconf returns -1 on error, which becomes 1.
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count < 1 ? 1 : static_cast<int>(count);
}

Thread::Thread()
    : m_Running(false), m_QuitRequested(false), m_Thread(), m_HasHandle(false), m_DefaultPriority(0), m_Processor(-1),
      m_UserData(nullptr), m_Entry(nullptr), m_Priority(kNormalPriority), m_Name(nullptr)
{
}

Thread::~Thread()
{
}

void* Thread::ThreadEntry(void* selfPointer)
{
    Thread* self = static_cast<Thread*>(selfPointer);
    if (self->m_Name != nullptr)
    {
        char name[16]; // the system keeps at most 15 characters
        snprintf(name, sizeof(name), "%s", self->m_Name);
        pthread_setname_np(pthread_self(), name);
    }
    // The new thread applies its own priority: it exists for sure here,
    // whereas the creator could find it already gone.
    int policy = 0;
    sched_param param;
    // The default must be recorded before ApplyThreadPriority runs, which uses it to work out the
    // target.
    if (pthread_getschedparam(pthread_self(), &policy, &param) == 0)
        self->m_DefaultPriority.store(param.sched_priority);
    if (self->m_Priority.load() != kNormalPriority)
        self->ApplyThreadPriority(pthread_self());
    SetUpMemoryForThread(0);
    int result = self->m_Entry(self->m_UserData);
    // Cleared before the memory is torn down, so IsRunning() returning false means the entry
    // function is done, not that the thread has ended. Joining tells that.
    self->m_Running.store(false, std::memory_order_seq_cst);
    TearDownMemoryForThread();
    return reinterpret_cast<void*>(static_cast<intptr_t>(result));
}

void Thread::Run(EntryFunction entry, void* userData, size_t stackSize, int processor)
{
    // The new thread reads these fields, so they are set before pthread_create. Setting m_Running
    // afterwards could overwrite the false stored by a thread that finishes quickly.
    m_Entry = entry;
    m_UserData = userData;
    m_QuitRequested = false;
    m_Running = true;

    m_DefaultPriority.store(0);
    m_Processor = processor;
    pthread_attr_t attributes;
    pthread_attr_t* useAttributes = nullptr;
    if (stackSize != 0)
    {
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, stackSize);
        useAttributes = &attributes;
    }
    if (pthread_create(&m_Thread, useAttributes, &Thread::ThreadEntry, this) == 0)
        m_HasHandle = true;
    if (useAttributes != nullptr)
        pthread_attr_destroy(&attributes);
}

void Thread::WaitForExit(bool signalQuit)
{
    // This raises a flag and interrupts nothing: unless the entry function's code checks
    // IsQuitSignaled, the join below waits until it returns by itself.
    if (m_Running && signalQuit)
        m_QuitRequested = true;

    if (m_HasHandle && pthread_equal(m_Thread, pthread_self()))
    {
        ReportLogEntry(LogFormat("***Thread '%s' tried to join itself!***", m_Name ? m_Name : "(null)").c_str(), 0, "",
                       103, kLogModeError);
    }
    if (m_HasHandle)
    {
        int result = pthread_join(m_Thread, nullptr);
        if (result != 0)
            ReportLogEntry(LogFormat("Error joining threads: %d", result).c_str(), 0, "", 110, kLogModeError);
        // Clearing the handle keeps a second call from joining the same thread again.
        m_HasHandle = false;
        m_Thread = pthread_t();
    }
    m_Running = false;
}

void Thread::SetPriority(int priority)
{
    if (priority == m_Priority.load())
        return;
    m_Priority.store(priority);
    // Before the thread is started the value is just stored, and ThreadEntry applies it.
    if (m_Running && m_HasHandle)
        ApplyThreadPriority(m_Thread);
}

// With minimum 1, maximum 99 and default 50, kBelowNormalPriority gives 1 + 49 / 2 = 25.
int Thread::TargetSchedulingPriority(int priority, int minimum, int maximum, int defaultPriority)
{
    switch (priority)
    {
    case kHighPriority:
        return maximum;
    case kNormalPriority:
        return defaultPriority;
    case kBelowNormalPriority:
        return minimum + (defaultPriority - minimum) / 2;
    default:
        return minimum;
    }
}

void Thread::ApplyThreadPriority(pthread_t thread)
{
    int policy = SCHED_OTHER;
    sched_param param{};
    if (pthread_getschedparam(thread, &policy, &param) != 0)
        ReportLogEntry("pthread_getschedparam(m_Thread, &policy, &param)", 0, "", 133, kLogModeError);
    int minimum = sched_get_priority_min(policy);
    int maximum = sched_get_priority_max(policy);
    int target = TargetSchedulingPriority(m_Priority.load(), minimum, maximum, m_DefaultPriority.load());
    // Under Linux's SCHED_OTHER both limits and the default are 0, so the target matches the
    // current value and nothing is set.
    if (target == param.sched_priority)
        return;
    param.sched_priority = target;
    if (pthread_setschedparam(thread, policy, &param) != 0)
        ReportLogEntry("pthread_setschedparam(m_Thread, policy, &param)", 0, "", 170, kLogModeError);
}

} // namespace Orvex
