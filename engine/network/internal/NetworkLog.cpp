/*
 * Formats the network code's log lines and turns addresses into text, the full form building on
 * the host form.
 */
#include "engine/network/internal/NetworkLog.h"

#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace Orvex
{
void NetworkLogLine(bool error, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    // Output is cut to 1023 characters plus the terminating zero.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (error)
        ErrorString(text);
    else
        LogString(text);
}

std::string NetworkHostText(const NetAddress& a)
{
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&a.host);
    return LogFormat("%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
}

std::string NetworkAddressText(const NetAddress& a)
{
    return NetworkHostText(a) + LogFormat(":%u", a.port);
}

} // namespace Orvex
