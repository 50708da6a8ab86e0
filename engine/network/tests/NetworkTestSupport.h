#pragma once

// Shared by the network tests: a message sink that records the manager's
// script notices as text ("OnPlayerConnected(1)").

#include "engine/network/NetworkManager.h"

#include <algorithm>
#include <string>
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

} // namespace Orvex
