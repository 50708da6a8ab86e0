/*
 * Turns a decimal setting into milliseconds.
 */
#include "engine/serialize/streaming/internal/WebStallLimit.h"

#include <cstddef>

namespace Orvex
{
long ParseStallMilliseconds(const char* text)
{
    if (text == nullptr || *text == '\0')
        return 0;
    long value = 0;
    for (const char* c = text; *c != '\0'; ++c)
    {
        if (*c < '0' || *c > '9')
            return 0;
        value = value * 10 + (*c - '0');
        // Checked after each digit, so value stays below 864000010 and cannot overflow even a
        // 32-bit long.
        if (value > kLongestStallMilliseconds)
            return 0;
    }
    return value;
}
} // namespace Orvex
