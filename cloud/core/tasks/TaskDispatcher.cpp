#include "cloud/core/tasks/TaskDispatcher.h"

#include "cloud/framework/lang/Log.h"

#include <mutex>

namespace tmv
{

TaskDispatcher::~TaskDispatcher()
{
    lang::Ptr<lang::Thread> worker;
    {
        std::lock_guard<lang::Mutex> lock(m_lock);
        m_running = false;
        m_stopping = true;
        worker = std::move(m_worker);
    }
    // Joins: the worker drains what was queued before it ends.
    worker = nullptr;
}

void TaskDispatcher::enqueue(const Task& task)
{
    std::lock_guard<lang::Mutex> lock(m_lock);
    if (m_stopping)
        return;
    m_tasks.push_back(task);
    if (!m_inFlight)
        m_inFlight.emplace();
    if (m_running)
        return;
    m_running = true;
    try
    {
        // Replacing the previous thread object joins a worker that has
        // already left its loop.
        m_worker = new lang::Thread(lang::Functor(&TaskDispatcher::workerLoop, this), true);
    }
    catch (...)
    {
        // Not left marked as running, or later tasks would never run.
        m_running = false;
        m_tasks.pop_back();
        m_inFlight.reset();
        throw;
    }
}

void TaskDispatcher::clear()
{
    std::lock_guard<lang::Mutex> lock(m_lock);
    m_tasks.clear();
}

void TaskDispatcher::workerLoop()
{
    for (;;)
    {
        Task task;
        {
            std::lock_guard<lang::Mutex> lock(m_lock);
            if (m_tasks.empty())
            {
                m_running = false;
                m_inFlight.reset();
                return;
            }
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        try
        {
            task();
        }
        catch (const std::exception& e)
        {
            lang::log::log("TaskDispatcher", "cloud/core/TaskDispatcher", "operator()", __LINE__, lang::log::WARNING,
                           "Got exception: %s", e.what());
        }
    }
}

} // namespace tmv
