/*
 * Hands one walk at a time to a single long-lived thread. Start stores the walk and raises m_Busy,
 * Loop takes it and clears m_Busy once it has returned, and Wait blocks until then. Both
 * directions share one mutex and one condition variable, so each waiter tests its own predicate.
 */
#include "engine/serialize/assets/UnusedAssetWalkThread.h"

#include <memory>
#include <system_error>
#include <utility>

#include <pthread.h>

namespace Orvex
{
UnusedAssetWalkThread* UnusedAssetWalkThread::Get()
{
    static const std::unique_ptr<UnusedAssetWalkThread> walker = []
    {
        std::unique_ptr<UnusedAssetWalkThread> made(new UnusedAssetWalkThread());
        try
        {
            made->m_Thread = std::thread(&UnusedAssetWalkThread::Loop, made.get());
        }
        catch (const std::system_error&)
        {
            made.reset();
        }
        return made;
    }();
    return walker.get();
}

UnusedAssetWalkThread::~UnusedAssetWalkThread()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
    }
    m_Changed.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
}

void UnusedAssetWalkThread::Start(std::function<void()> walk)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Walk = std::move(walk);
        m_Busy = true;
    }
    m_Changed.notify_all();
}

void UnusedAssetWalkThread::Wait()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [this] { return !m_Busy; });
}

void UnusedAssetWalkThread::Loop()
{
    pthread_setname_np(pthread_self(), "UnusedAssetWalk");
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Changed.wait(lock, [this] { return m_Busy || m_Stopping; });
        // Busy is tested before stopping, so a walk already handed over still runs before the
        // destructor's join returns.
        if (m_Busy)
        {
            std::function<void()> walk = std::move(m_Walk);
            // The walk runs unlocked, while m_Busy stays true and keeps Wait blocked until it
            // ends.
            lock.unlock();
            walk();
            lock.lock();
            m_Busy = false;
            m_Changed.notify_all();
        }
        else
            return;
    }
}

} // namespace Orvex
