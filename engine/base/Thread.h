#pragma once

// Threads: the engine's one wrapper over POSIX threads. Every
// thread started through `Thread::Run` gets its temporary stack allocator
// (label 78) for its whole life.

#include <pthread.h>

#include <atomic>
#include <cstddef>

namespace Orvex
{
typedef pthread_t ThreadId;

enum ThreadPriority
{
    kLowPriority = 0,
    kBelowNormalPriority = 1,
    kNormalPriority = 2,
    kHighPriority = 4,
};

class Thread
{
public:
    typedef int (*EntryFunction)(void* userData);

    Thread();
    ~Thread(); // does not join: call WaitForExit first
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the thread. stackSize 0 keeps the system default; the processor
    // hint is stored and not applied.
    void Run(EntryFunction entry, void* userData, size_t stackSize = 0, int processor = -1);
    // Sets quit requested (when signalQuit and running), joins, clears running.
    void WaitForExit(bool signalQuit = true);
    void SetPriority(int priority);

    bool IsRunning() const { return m_Running.load(std::memory_order_acquire); }
    bool IsQuitSignaled() const { return m_QuitRequested.load(std::memory_order_acquire); }
    int GetPriority() const { return m_Priority.load(); }
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }
    void* GetUserData() const { return m_UserData; }
    int GetDefaultPriority() const { return m_DefaultPriority.load(); }
    int GetProcessor() const { return m_Processor; }
    bool HasHandle() const { return m_HasHandle; }
    pthread_t GetHandle() const { return m_Thread; }

    // The scheduling priority a priority value maps to:
    // 4 -> max, 2 -> default, 1 -> min + (default - min) / 2, else min.
    static int TargetSchedulingPriority(int priority, int minimum, int maximum, int defaultPriority);

private:
    static void* ThreadEntry(void* self);
    void ApplyThreadPriority(pthread_t thread);

    std::atomic<bool> m_Running;
    std::atomic<bool> m_QuitRequested;
    pthread_t m_Thread;
    bool m_HasHandle;
    std::atomic<int> m_DefaultPriority;
    int m_Processor;
    void* m_UserData;
    EntryFunction m_Entry;
    std::atomic<int> m_Priority;
    const char* m_Name;
};

ThreadId GetCurrentThreadID();
ThreadId GetMainThreadID();
bool CurrentThreadIsMainThread();
// Records the calling thread as the main thread. A static initialiser does it
// when the program is loaded; hosts that start the engine elsewhere may call it.
void SetMainThreadID(ThreadId id);
void ThreadSleep(double seconds);
// How ThreadSleep splits a duration: whole seconds (rounded down in single
// precision) and nanoseconds (whole microseconds only).
void ThreadSleepParts(double seconds, long& wholeSeconds, long& nanoseconds);

// Number of processors this process may run on (its affinity mask), at least 1.
int GetSystemProcessorCount();

} // namespace Orvex
