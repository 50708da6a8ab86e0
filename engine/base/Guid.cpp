/*
 * Draws random 128-bit identifiers from the kernel and writes them as hex text.
 */
#include "engine/base/Guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace Orvex
{
OrvexGUID GenerateGUID()
{
    unsigned char bytes[16];
    size_t filled = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so `filled`
    // carries over and the fallback below adds just the rest.
    while (filled < sizeof(bytes))
    {
        ssize_t got = getrandom(bytes + filled, sizeof(bytes) - filled, 0);
        if (got > 0)
            filled += static_cast<size_t>(got);
        else if (errno != EINTR)
            break;
    }
    if (filled < sizeof(bytes))
    {
        std::random_device device; // the system gave no random bytes
        for (; filled < sizeof(bytes); ++filled)
            bytes[filled] = static_cast<unsigned char>(device());
    }
    // Set before the copy into words: on a little-endian machine this 4 lands in bits 20-23 of
    // data[1], character 13 of the text, counting from 0.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    OrvexGUID guid;
    memcpy(guid.data, bytes, sizeof(bytes));
    return guid;
}

std::string GUIDToString(const OrvexGUID& guid)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (int word = 0; word < 4; ++word)
    {
        for (int nibble = 0; nibble < 8; ++nibble)
            text[word * 8 + nibble] = kDigits[(guid.data[word] >> (4 * nibble)) & 15];
    }
    return text;
}

} // namespace Orvex
