#pragma once

// Counting semaphore and the fast mutex built on it.

#include "engine/base/Mutex.h"

#include <semaphore.h>

#include <atomic>

namespace Orvex
{
class Semaphore
{
public:
    Semaphore();  // count 0; a failure reports "Failed to open a semaphore"
    ~Semaphore(); // a failure reports "Failed to close a semaphore"
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void Signal();        // count + 1, waking one waiter
    void WaitForSignal(); // blocks until the count is positive, then decrements it
    bool TryWait();       // decrements when positive, without blocking

private:
    sem_t m_Semaphore;
};

// Not recursive. Uncontended locking never enters the kernel.
class FastMutex
{
public:
    FastMutex() : m_Counter(0) {}
    void Lock()
    {
        if (m_Counter.fetch_add(1, std::memory_order_seq_cst) + 1 != 1)
            m_Semaphore.WaitForSignal();
    }
    void Unlock()
    {
        if (m_Counter.fetch_sub(1, std::memory_order_seq_cst) - 1 != 0)
            m_Semaphore.Signal();
    }

    typedef ScopedLock<FastMutex> AutoLock;

private:
    std::atomic<int> m_Counter;
    Semaphore m_Semaphore;
};

} // namespace Orvex
