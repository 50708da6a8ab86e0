#pragma once

// How the storage-family services hand work around: a detached worker per
// operation, and calls posted to the main thread (run inside
// tmv::Cloud::update).

#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Thread.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>

namespace tmv::detail
{

// The detached workers still running: their operations use the identity,
// so a client shutting down waits for them before it goes.
struct DetachedWorkers
{
    std::mutex lock;
    std::condition_variable idle;
    int running = 0;

    void ended()
    {
        std::lock_guard<std::mutex> guard(lock);
        if (--running == 0)
            idle.notify_all();
    }
};

inline DetachedWorkers& detachedWorkers()
{
    // Kept for the whole process: workers may end after main returned.
    static DetachedWorkers* workers = new DetachedWorkers;
    return *workers;
}

// Throws lang::Exception "Creating thread failed" when no thread can start.
inline void runDetached(std::function<void()> body)
{
    DetachedWorkers& workers = detachedWorkers();
    {
        std::lock_guard<std::mutex> guard(workers.lock);
        ++workers.running;
    }
    try
    {
        lang::Ptr<lang::Thread> worker = new lang::Thread(lang::Functor(
                                                              [body = std::move(body), &workers]
                                                              {
                                                                  struct End
                                                                  {
                                                                      DetachedWorkers& workers;
                                                                      ~End() { workers.ended(); }
                                                                  } end{workers};
                                                                  body();
                                                              }),
                                                          false);
    }
    catch (...)
    {
        workers.ended();
        throw;
    }
}

// True when every detached worker ended within the time.
inline bool waitForDetachedWorkers(std::chrono::milliseconds limit)
{
    DetachedWorkers& workers = detachedWorkers();
    std::unique_lock<std::mutex> guard(workers.lock);
    return workers.idle.wait_for(guard, limit, [&workers] { return workers.running == 0; });
}

inline void postToMain(std::function<void()> call)
{
    lang::event::post(lang::event::EXECUTE, std::move(call));
}

inline void postDelayedToMain(float seconds, std::function<void()> call)
{
    lang::event::postDelay(seconds, lang::event::EXECUTE, std::move(call));
}

} // namespace tmv::detail
