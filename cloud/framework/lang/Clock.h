#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace lang
{

// Milliseconds of the monotonic clock; unaffected by changes of the wall
// clock. The origin is arbitrary.
int64_t currentTimeMillis();

} // namespace lang

namespace lang
{

// Wall-clock milliseconds since 1970 minus currentTimeMillis(), now. Adding
// an offset taken once to later clock readings gives times that advance with
// the monotonic clock and ignore later changes of the wall clock.
int64_t epochOffsetMillis();

} // namespace lang

namespace lang
{

// The clock the client's own timers keep (send intervals, the time since a
// session or an ad began): the monotonic clock, unless the application runs
// on a clock of its own (the headless player's fixed step), which it sets
// here and reports the advance of with timerClockAdvanced(). Network
// timeouts stay on the monotonic clock: they measure the peer, not the game.
using TimerClockSource = double (*)(); // seconds
// Null restores the monotonic clock.
void setTimerClock(TimerClockSource source);
bool timerClockIsSet();
int64_t timerMillis();

// Runs the hooks of the timers waiting on a set clock; the application
// calls it after each advance of its clock (the cloud update does).
void timerClockAdvanced();

// Calls `hook` from timerClockAdvanced() for as long as it lives; the
// destructor waits for a call that is running.
class TimerClockHook
{
public:
    explicit TimerClockHook(std::function<void()> hook);
    ~TimerClockHook();
    TimerClockHook(const TimerClockHook&) = delete;
    TimerClockHook& operator=(const TimerClockHook&) = delete;

private:
    std::shared_ptr<std::function<void()>> m_hook;
};

// Cloud work in flight that a run on a set clock lets finish before the
// clock moves on (an HTTP exchange, service tasks queued for a worker), so
// an answer arrives after as many frames on every machine. Held for the
// object's lifetime, on any thread.
class ExchangeHold
{
public:
    ExchangeHold();
    ~ExchangeHold();
    ExchangeHold(const ExchangeHold&) = delete;
    ExchangeHold& operator=(const ExchangeHold&) = delete;

private:
    uint64_t m_id;
};

// Wraps work that a new thread or task will do and that makes exchanges:
// the clock is held from the wrapping, before the thread has begun, until
// the work returns (or, when it never runs, until its last copy goes), so a
// set clock cannot move on while the thread is still being started.
template <class Work>
auto heldFromNow(Work work)
{
    auto hold = std::make_shared<std::optional<ExchangeHold>>(std::in_place);
    return [hold, work = std::move(work)]() mutable
    {
        struct Release
        {
            std::optional<ExchangeHold>& held;
            ~Release() { held.reset(); }
        } release{*hold};
        work();
    };
}

// Waits until no hold remains that began less than budgetMillis of the
// monotonic clock ago: a stalled peer holds the clock back once, for the
// budget, not on every frame. Returns the number of holds left.
int awaitExchanges(int64_t budgetMillis);

} // namespace lang
