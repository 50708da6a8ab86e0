#pragma once

#include <functional>
#include <string>

// What the ad sandbox answers in place of an ad network: whether requests
// are filled, the error text of the ones that are not, and how long an
// answer takes. Answers arrive later, as a network's would: the host
// delivers the due ones once per frame. One sandbox per process; main
// thread only.
namespace platform::ads
{

struct AdSandbox
{
    bool fillRequests = false;
    std::string unavailableText = "not available";
    double answerDelaySeconds = 2.0;
};

AdSandbox& GetAdSandbox();

// Logs the request and queues its answer for `owner`.
void QueueAdAnswer(const void* owner, const char* what, std::function<void(bool filled)> answer);
// Drops the answers still queued for `owner` (it is going away).
void CancelAdAnswers(const void* owner);
// Runs the answers that are due; answers queued meanwhile wait for the next call.
void DeliverDueAdAnswers();

} // namespace platform::ads
