#pragma once

// Runs a client's blocking work off the main thread, one task at a time in
// the order submitted, on at most one worker thread that starts when work
// arrives and ends when the queue is empty. Destroying the dispatcher waits
// until every queued task has run; it must not be destroyed from one of its
// own tasks.

#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/Mutex.h"
#include "cloud/framework/lang/Object.h"
#include "cloud/framework/lang/Thread.h"

#include <deque>
#include <functional>
#include <optional>

namespace tmv
{

class TaskDispatcher : public lang::Object
{
public:
    using Task = std::function<void()>;

    TaskDispatcher() = default;
    ~TaskDispatcher() override;
    TaskDispatcher(const TaskDispatcher&) = delete;
    TaskDispatcher& operator=(const TaskDispatcher&) = delete;

    // Queues a copy of the task; dropped once destruction has begun. Throws
    // lang::Exception when no worker thread can be started.
    void enqueue(const Task& task);
    // Drops every task that has not started; a running one finishes.
    void clear();

private:
    void workerLoop();

    bool m_running = false;
    bool m_stopping = false;
    lang::Mutex m_lock;
    std::deque<Task> m_tasks;
    lang::Ptr<lang::Thread> m_worker;
    // While tasks wait or run: a run on a set clock lets them finish.
    std::optional<lang::ExchangeHold> m_inFlight;
};

} // namespace tmv
