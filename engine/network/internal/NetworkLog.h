#pragma once

// Log lines of the network manager: levelled ones appear when the manager's
// debug level reaches the level, errors always.

#include "platform/network/BitStream.h"

#include <string>

namespace Orvex
{
void NetworkLogLine(bool error, const char* format, ...) __attribute__((format(printf, 2, 3)));
std::string NetworkAddressText(const NetAddress& address);
// The dotted host part alone.
std::string NetworkHostText(const NetAddress& address);

} // namespace Orvex

#define NET_LOG(level, ...)                                                                                            \
    do                                                                                                                 \
    {                                                                                                                  \
        if (GetDebugLevel() >= (level))                                                                                \
            NetworkLogLine(false, __VA_ARGS__);                                                                        \
    } while (0)
#define NET_ERROR(...) NetworkLogLine(true, __VA_ARGS__)
