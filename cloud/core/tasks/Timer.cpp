#include "cloud/core/tasks/Timer.h"

namespace tmv
{

Timer::Timer()
{
    listen();
}

Timer::Timer(const Timer& other) : m_callback(other.m_callback)
{
    listen();
}

void Timer::listen()
{
    m_link = lang::event::listen(m_event, [this] { onTimeout(); });
}

void Timer::start(int32_t seconds)
{
    stop();
    m_running = true;
    lang::event::postDelay(static_cast<float>(seconds), m_event);
}

void Timer::stop()
{
    if (!m_running)
        return;
    // The pending post stays queued but is addressed to the old identity,
    // which nobody hears once the old link is released.
    m_event = lang::event::Event<void()>();
    listen();
    m_running = false;
}

void Timer::onTimeout()
{
    m_running = false;
    // A copy, so the callback may restart the timer or replace itself.
    const std::function<void()> callback = m_callback;
    // Nothing to run when no callback was ever set.
    if (callback)
        callback();
}

} // namespace tmv
