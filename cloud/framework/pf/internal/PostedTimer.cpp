#include "cloud/framework/pf/internal/PostedTimer.h"

#include "cloud/framework/lang/Event.h"

#include <utility>

namespace pf::internal
{

void PostedTimer::schedule(float seconds, bool repeats, std::function<void()> fire)
{
    m_token = std::make_shared<int>(0);
    m_interval = seconds;
    post(m_token, seconds, repeats, std::make_shared<std::function<void()>>(std::move(fire)), this);
}

void PostedTimer::post(std::weak_ptr<int> token, float seconds, bool repeats,
                       std::shared_ptr<std::function<void()>> fire, PostedTimer* owner)
{
    std::function<void()> step = [token, seconds, repeats, fire, owner]
    {
        // The token lives exactly as long as this schedule of the owner.
        const std::shared_ptr<int> alive = token.lock();
        if (!alive)
            return;
        if (repeats)
            post(token, seconds, repeats, fire, owner);
        else
            owner->m_token.reset();
        (*fire)();
    };
    lang::event::postDelay(seconds, lang::event::EXECUTE, std::move(step));
}

} // namespace pf::internal
