#pragma once

// A run-loop timer on the framework's posted-call queue: it fires on the
// main thread during lang::event::process once its interval has passed.
// Invalidating it, rescheduling it or destroying it cancels a pending fire.

#include <functional>
#include <memory>

namespace pf::internal
{

class PostedTimer
{
public:
    PostedTimer() = default;
    ~PostedTimer() { invalidate(); }
    PostedTimer(const PostedTimer&) = delete;
    PostedTimer& operator=(const PostedTimer&) = delete;

    // Replaces a pending schedule. A repeating timer fires every `seconds`
    // until invalidated.
    void schedule(float seconds, bool repeats, std::function<void()> fire);
    void invalidate() { m_token.reset(); }
    bool isValid() const { return m_token != nullptr; }
    float interval() const { return m_interval; }

private:
    static void post(std::weak_ptr<int> token, float seconds, bool repeats, std::shared_ptr<std::function<void()>> fire,
                     PostedTimer* owner);

    std::shared_ptr<int> m_token;
    float m_interval = 0;
};

} // namespace pf::internal
