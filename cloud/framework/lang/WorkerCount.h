#pragma once

// Detached workers counted while they run, so a client shutting down can
// wait for the ones still using it. A count is kept for the whole process:
// a worker may end after main returned.

#include "cloud/framework/lang/Functor.h"
#include "cloud/framework/lang/Thread.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>

namespace lang
{

class WorkerCount
{
public:
    // Starts body on a detached thread, counted until it returns. Throws
    // lang::Exception "Creating thread failed" when no thread can start.
    void run(std::function<void()> body)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            ++m_running;
        }
        try
        {
            Ptr<Thread> worker = new Thread(Functor(
                                                [body = std::move(body), this]
                                                {
                                                    struct End
                                                    {
                                                        WorkerCount& count;
                                                        ~End() { count.ended(); }
                                                    } end{*this};
                                                    body();
                                                }),
                                            false);
        }
        catch (...)
        {
            ended();
            throw;
        }
    }

    // True when every counted worker ended within the time.
    bool waitIdle(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_idle.wait_for(guard, limit, [this] { return m_running == 0; });
    }

private:
    void ended()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (--m_running == 0)
            m_idle.notify_all();
    }

    std::mutex m_lock;
    std::condition_variable m_idle;
    int m_running = 0;
};

} // namespace lang
