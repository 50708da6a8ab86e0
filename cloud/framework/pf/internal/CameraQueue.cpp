#include "cloud/framework/pf/internal/CameraQueue.h"

#include <pthread.h>

#include <future>

namespace pf::internal
{

CameraQueue& CameraQueue::shared()
{
    // Never destroyed: its thread may still be waiting at process exit.
    static CameraQueue* queue = new CameraQueue;
    return *queue;
}

CameraQueue::CameraQueue()
{
    std::thread thread([this] { run(); });
    m_threadId = thread.get_id();
    thread.detach();
}

void CameraQueue::async(std::function<void()> block)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_blocks.push_back(std::move(block));
    }
    m_wake.notify_one();
}

void CameraQueue::sync(const std::function<void()>& block)
{
    if (std::this_thread::get_id() == m_threadId)
    {
        block();
        return;
    }
    std::promise<void> done;
    async(
        [&]
        {
            block();
            done.set_value();
        });
    done.get_future().wait();
}

void CameraQueue::run()
{
    pthread_setname_np(pthread_self(), "pf.Camera");
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [this] { return !m_blocks.empty(); });
        std::function<void()> block = std::move(m_blocks.front());
        m_blocks.pop_front();
        lock.unlock();
        block();
        // The block's captures go before the next one starts.
        block = nullptr;
        lock.lock();
    }
}

} // namespace pf::internal
