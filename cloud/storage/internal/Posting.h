#pragma once

// How the storage-family services hand work around: a detached worker per
// operation, and calls posted to the main thread (run inside
// tmv::Cloud::update).

#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/WorkerCount.h"

#include <chrono>
#include <functional>
#include <utility>

namespace tmv::detail
{

// The detached workers still running: their operations use the identity,
// so a client shutting down waits for them before it goes.
inline lang::WorkerCount& detachedWorkers()
{
    static lang::WorkerCount* workers = new lang::WorkerCount;
    return *workers;
}

// Throws lang::Exception "Creating thread failed" when no thread can start.
inline void runDetached(std::function<void()> body)
{
    detachedWorkers().run(std::move(body));
}

// True when every detached worker ended within the time.
inline bool waitForDetachedWorkers(std::chrono::milliseconds limit)
{
    return detachedWorkers().waitIdle(limit);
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
