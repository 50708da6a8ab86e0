#pragma once

// One-shot timer on the framework's posted-call queue: start(seconds) posts
// the timer's own event with that delay, and the callback runs when the
// time reported to the cloud update has added up to it. Time passes only
// while the update is pumped; the callback runs on the thread that pumps it.
// Use a timer from that thread only, and do not move it while it exists.

#include "cloud/framework/lang/Event.h"

#include <cstdint>
#include <functional>

namespace tmv
{

class Timer
{
public:
    Timer();
    // A new idle timer with the other's callback; never receives the other's
    // pending timeout.
    Timer(const Timer& other);
    Timer& operator=(const Timer&) = delete;

    // May be replaced while running; the one current at the timeout runs.
    void setCallback(const std::function<void()>& callback) { m_callback = callback; }
    // A restart when running: the earlier timeout is cancelled.
    void start(int32_t seconds);
    void stop();
    bool isRunning() const { return m_running; }

private:
    void listen();
    void onTimeout();

    lang::event::Event<void()> m_event;
    lang::Ptr<lang::event::Link> m_link;
    std::function<void()> m_callback;
    bool m_running = false;
};

} // namespace tmv
