/*
 * Stands in for an ad network with a process-wide list of pending answers. QueueAdAnswer fixes the
 * outcome and due time of a request, and DeliverDueAdAnswers later runs the callbacks whose time
 * has come. Owners are compared by address only, and must cancel before they die because their
 * callbacks may point back at them.
 */
#include "platform/ads/AdSandbox.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace platform::ads
{
namespace
{
using Clock = std::chrono::steady_clock;

struct PendingAnswer
{
    const void* owner;
    Clock::time_point due;
    bool filled;
    std::function<void(bool)> answer;
};

std::vector<PendingAnswer>& Pending()
{
    static std::vector<PendingAnswer> pending;
    return pending;
}

// The answers being delivered: an answer may destroy another owner whose
// answer is among them.
std::vector<PendingAnswer>* g_Delivering = nullptr;
} // namespace

AdSandbox& GetAdSandbox()
{
    static AdSandbox sandbox;
    return sandbox;
}

void QueueAdAnswer(const void* owner, const char* what, std::function<void(bool filled)> answer)
{
    const AdSandbox& sandbox = GetAdSandbox();
    std::printf("Ad sandbox: %s requested (%s)\n", what, sandbox.fillRequests ? "filled" : "not filled");
    // Zero or negative delays count as 0, making the answer due at the next delivery; it is still
    // never run from inside this call.
    const auto delay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(sandbox.answerDelaySeconds > 0 ? sandbox.answerDelaySeconds : 0.0));
    // The fill setting is copied now, so changing the sandbox later does not alter requests
    // already queued.
    Pending().push_back({owner, Clock::now() + delay, sandbox.fillRequests, std::move(answer)});
}

void CancelAdAnswers(const void* owner)
{
    std::erase_if(Pending(), [owner](const PendingAnswer& entry) { return entry.owner == owner; });
    // Entries in the batch being delivered are only marked, since erasing them would shift the
    // vector under the delivery loop.
    if (g_Delivering != nullptr)
        for (PendingAnswer& entry : *g_Delivering)
            if (entry.owner == owner)
                entry.owner = nullptr;
}

void DeliverDueAdAnswers()
{
    const Clock::time_point now = Clock::now();
    // Due answers are moved out before any runs, so callbacks can queue or cancel without
    // disturbing this scan.
    std::vector<PendingAnswer> due;
    std::vector<PendingAnswer>& pending = Pending();
    for (auto it = pending.begin(); it != pending.end();)
    {
        if (it->due <= now)
        {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        }
        else
            ++it;
    }
    g_Delivering = &due;
    for (std::size_t i = 0; i < due.size(); ++i)
    {
        if (due[i].owner == nullptr)
            continue;
        // Moved to a local so that the callback outlives its entry's use while it runs.
        const std::function<void(bool)> answer = std::move(due[i].answer);
        answer(due[i].filled);
    }
    g_Delivering = nullptr;
}

} // namespace platform::ads
