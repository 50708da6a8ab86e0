/*
 * Request raises m_Asked; Loop, on the worker thread, runs the callback and then moves m_Done up
 * to the count it had read. Both counters change under m_Mutex, and one condition variable wakes
 * worker and waiters alike.
 */
#include "engine/base/internal/HeapPageReturner.h"

#include <pthread.h>
#include <system_error>
#include <unistd.h>

namespace Orvex
{

HeapPageReturner::~HeapPageReturner()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Set under the lock, so Loop cannot miss it between testing its condition and going to
        // sleep.
        m_Quit = true;
    }
    m_Changed.notify_all();
    if (HasThreadHere())
        m_Thread.join();
    else if (m_Thread.joinable())
        m_Thread.detach(); // a forked child's copy: no such thread to join
}

bool HeapPageReturner::HasThreadHere() const
{
    return m_Thread.joinable() && m_ThreadProcess == getpid();
}

void HeapPageReturner::Request()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (!m_Thread.joinable())
    {
        // A failed start leaves m_Thread unjoinable: this ask runs inline and the next tries
        // again.
        try
        {
            m_Thread = std::thread(&HeapPageReturner::Loop, this);
            m_ThreadProcess = getpid();
        }
        catch (const std::system_error&)
        {
        }
    }
    if (!HasThreadHere())
    {
        lock.unlock();
        m_GiveBack();
        return;
    }
    ++m_Asked;
    lock.unlock();
    m_Changed.notify_all();
}

void HeapPageReturner::WaitUntilDone()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (!HasThreadHere())
        return;
    // Later asks do not prolong this wait.
    const std::uint64_t asked = m_Asked;
    m_Changed.wait(lock, [&] { return m_Done >= asked; });
}

void HeapPageReturner::Loop()
{
    pthread_setname_np(pthread_self(), "HeapPageReturn");
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Changed.wait(lock, [&] { return m_Done < m_Asked || m_Quit; });
        // Even when quitting, outstanding asks are run first.
        if (m_Done == m_Asked)
            return;
        // One give-back meets every ask so far: what they freed is freed by now.
        const std::uint64_t asked = m_Asked;
        lock.unlock();
        m_GiveBack();
        lock.lock();
        // If m_Asked was 3 when read and is 5 now, m_Done becomes 3 and the loop runs once more.
        m_Done = asked;
        m_Changed.notify_all();
    }
}

} // namespace Orvex
