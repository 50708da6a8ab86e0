#pragma once

// Shared by the network tests: a message sink that records the manager's
// script notices as text ("OnPlayerConnected(1)"), and the loop that steps
// peers until a condition holds.

#include "engine/network/NetworkManager.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Orvex
{
struct NoticeRecorder : INetworkMessageSink
{
    std::vector<std::string> events;

    void SendNetworkMessage(const char* message, const int* argument) override
    {
        events.push_back(argument ? std::string(message) + "(" + std::to_string(*argument) + ")" : message);
    }

    bool Has(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
};

// Runs the step until the condition holds, for at most three seconds.
inline bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done)
{
    for (int i = 0; i < 600; ++i)
    {
        step();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

} // namespace Orvex
