/*
 * Hashes byte ranges to 32 or 64 bits, assembling words byte by byte so that neither alignment nor
 * the machine's byte order matters. Both functions take whole words, then the tail, then a final
 * scramble; the 32-bit one mixes the length in near the end, the 64-bit one at the start.
 */
#include "engine/base/Hash.h"

#include <cstring>

namespace Orvex
{
namespace
{

inline void Mix(uint32_t& h, uint32_t k)
{
    const uint32_t m = 0x5bd1e995;
    k *= m;
    k ^= k >> 24;
    k *= m;
    h *= m;
    h ^= k;
}

inline uint32_t ReadWord32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline uint64_t ReadWord64(const unsigned char* p)
{
    return uint64_t(ReadWord32(p)) | uint64_t(ReadWord32(p + 4)) << 32;
}

} // namespace

uint32_t ComputeMurmurHash2(const void* bytes, size_t length, uint32_t seed)
{
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    uint32_t h = seed;
    // Saved before the loop counts `length` down; only the low 32 bits enter the hash.
    uint32_t total = static_cast<uint32_t>(length);
    while (length >= 4)
    {
        Mix(h, ReadWord32(data));
        data += 4;
        length -= 4;
    }
    uint32_t tail = 0;
    switch (length)
    {
    case 3:
        tail ^= uint32_t(data[2]) << 16;
        [[fallthrough]];
    case 2:
        tail ^= uint32_t(data[1]) << 8;
        [[fallthrough]];
    case 1:
        tail ^= uint32_t(data[0]);
        break;
    default:
        break;
    }
    // Runs even without tail bytes: a zero word still multiplies h, so skipping it would alter
    // hashes for lengths divisible by 4.
    Mix(h, tail);
    Mix(h, total);
    h ^= h >> 13;
    h *= 0x5bd1e995;
    h ^= h >> 15;
    return h;
}

uint64_t ComputeMurmurHash64(const void* bytes, size_t length, uint64_t seed)
{
    const uint64_t m = 0xc6a4a7935bd1e995ull;
    const int r = 47;
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    uint64_t h = seed ^ (uint64_t(length) * m);
    size_t words = length / 8;
    for (size_t i = 0; i < words; ++i)
    {
        uint64_t k = ReadWord64(data + 8 * i);
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }
    const unsigned char* tail = data + 8 * words;
    size_t rest = length & 7;
    // With 11 bytes, words is 1 and rest is 3: tail[2] enters at bit 16, tail[1] at 8, tail[0] at
    // 0.
    if (rest != 0)
    {
        for (size_t i = rest; i-- > 0;)
            h ^= uint64_t(tail[i]) << (8 * i);
        h *= m;
    }
    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}

} // namespace Orvex
