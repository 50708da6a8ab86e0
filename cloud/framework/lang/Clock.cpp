/*
 * Supplies monotonic time, a replaceable clock for timers, and a count of work in flight that a
 * caller can wait on. timerClockAdvanced() runs the hooks that TimerClockHook objects register,
 * and awaitExchanges() sleeps until ExchangeHold objects end or outlast their budget. Hooks and
 * holds live in separate shared records, each guarded by its own locks and never deleted.
 */
#include "cloud/framework/lang/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <map>
#include <mutex>
#include <time.h>
#include <vector>

namespace lang
{

int64_t currentTimeMillis()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace lang

namespace lang
{

int64_t epochOffsetMillis()
{
    // time() counts whole seconds, so the result can trail the true offset by up to a second.
    return static_cast<int64_t>(time(nullptr)) * 1000 - currentTimeMillis();
}

} // namespace lang

namespace lang
{

namespace
{

std::atomic<TimerClockSource> g_timerClock{nullptr};

// listLock guards the vector and is held briefly; runLock is held for the length of the calls.
// Being recursive, runLock lets a hook call timerClockAdvanced() again on the same thread.
struct TimerHooks
{
    std::mutex listLock;
    // Held while hooks run, so a hook's owner can wait a running call out.
    std::recursive_mutex runLock;
    std::vector<std::weak_ptr<std::function<void()>>> hooks;
};

TimerHooks& timerHooks()
{
    static TimerHooks* hooks = new TimerHooks(); // outlives static destructors
    return *hooks;
}

} // namespace

void setTimerClock(TimerClockSource source)
{
    g_timerClock = source;
}

bool timerClockIsSet()
{
    return g_timerClock.load() != nullptr;
}

int64_t timerMillis()
{
    // Read once, so that a concurrent reset to null cannot fall between the test and the call.
    const TimerClockSource source = g_timerClock;
    return source ? static_cast<int64_t>(source() * 1000.0) : currentTimeMillis();
}

void timerClockAdvanced()
{
    // The hooks are copied as owning pointers and listLock is released before they run, because a
    // hook may itself create a TimerClockHook, which takes that lock. One added meanwhile waits
    // for the next advance.
    TimerHooks& hooks = timerHooks();
    std::vector<std::shared_ptr<std::function<void()>>> live;
    {
        std::lock_guard<std::mutex> lock(hooks.listLock);
        for (const auto& hook : hooks.hooks)
            if (auto alive = hook.lock())
                live.push_back(std::move(alive));
    }
    if (live.empty())
        return;
    std::lock_guard<std::recursive_mutex> running(hooks.runLock);
    for (const auto& hook : live)
        if (*hook) // emptied by an owner that went after the list was read
            (*hook)();
}

TimerClockHook::TimerClockHook(std::function<void()> hook)
    : m_hook(std::make_shared<std::function<void()>>(std::move(hook)))
{
    TimerHooks& hooks = timerHooks();
    std::lock_guard<std::mutex> lock(hooks.listLock);
    hooks.hooks.erase(
        std::remove_if(hooks.hooks.begin(), hooks.hooks.end(), [](const auto& hook) { return hook.expired(); }),
        hooks.hooks.end());
    hooks.hooks.push_back(m_hook);
}

TimerClockHook::~TimerClockHook()
{
    // listLock is dropped before waiting for runLock. Holding both would deadlock with a running
    // hook that needs the list.
    TimerHooks& hooks = timerHooks();
    {
        std::lock_guard<std::mutex> lock(hooks.listLock);
        hooks.hooks.erase(std::remove_if(hooks.hooks.begin(), hooks.hooks.end(),
                                         [this](const auto& hook) { return hook.lock() == m_hook; }),
                          hooks.hooks.end());
    }
    // A call under way finishes before the owner goes; a later one finds
    // the hook empty.
    std::lock_guard<std::recursive_mutex> running(hooks.runLock);
    *m_hook = nullptr;
}

namespace
{

// Keyed by id because several holds can start in the same millisecond.
struct ExchangeHolds
{
    std::mutex lock;
    std::condition_variable ended;
    uint64_t nextId = 1;
    std::map<uint64_t, int64_t> started; // id -> monotonic start
};

ExchangeHolds& exchangeHolds()
{
    static ExchangeHolds* holds = new ExchangeHolds(); // outlives static destructors
    return *holds;
}

} // namespace

ExchangeHold::ExchangeHold()
{
    ExchangeHolds& holds = exchangeHolds();
    std::lock_guard<std::mutex> lock(holds.lock);
    m_id = holds.nextId++;
    holds.started.emplace(m_id, currentTimeMillis());
}

ExchangeHold::~ExchangeHold()
{
    ExchangeHolds& holds = exchangeHolds();
    {
        std::lock_guard<std::mutex> lock(holds.lock);
        holds.started.erase(m_id);
    }
    // Wakes the waiters after the lock is released, so that they can take it at once.
    holds.ended.notify_all();
}

int awaitExchanges(int64_t budgetMillis)
{
    ExchangeHolds& holds = exchangeHolds();
    std::unique_lock<std::mutex> lock(holds.lock);
    for (;;)
    {
        const int64_t now = currentTimeMillis();
        // Finds the nearest deadline among holds still within budget. With a budget of 500 and
        // starts at 1000 and 1300, at 1600 the first is ignored and the second allows a wait of
        // 200. If neither has ended by 1800, the result is 2.
        int64_t soonest = INT64_MAX;
        for (const auto& [id, start] : holds.started)
            if (start + budgetMillis > now)
                soonest = std::min(soonest, start + budgetMillis);
        if (soonest == INT64_MAX)
            return static_cast<int>(holds.started.size());
        // Releases the lock while waiting, so holds can begin and end. Whatever the cause of the
        // wakeup, the loop works everything out afresh.
        holds.ended.wait_for(lock, std::chrono::milliseconds(soonest - now));
    }
}

} // namespace lang
