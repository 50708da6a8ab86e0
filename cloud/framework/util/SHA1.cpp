#include "cloud/framework/util/SHA1.h"

#include "cloud/framework/util/BaseN.h"
#include "cloud/framework/util/SecureZero.h"

#include <algorithm>
#include <cstring>

namespace util
{

namespace
{

constexpr uint32_t kInitialState[5] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};

inline uint32_t rotl(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

} // namespace

void Sha1Engine::reset()
{
    std::memcpy(m_state, kInitialState, sizeof m_state);
    m_bitCount = 0;
}

void Sha1Engine::wipe()
{
    secureZero(m_state, sizeof m_state);
    secureZero(m_buffer, sizeof m_buffer);
    m_bitCount = 0;
}

void Sha1Engine::compress(const uint8_t* block)
{
    uint32_t w[80];
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 | uint32_t(block[4 * i + 2]) << 8 |
               uint32_t(block[4 * i + 3]);
    for (int i = 16; i < 80; ++i)
        w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3], e = m_state[4];
    for (int i = 0; i < 80; ++i)
    {
        uint32_t f, k;
        if (i < 20)
        {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        }
        else if (i < 40)
        {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        }
        else if (i < 60)
        {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        }
        else
        {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        const uint32_t t = rotl(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = rotl(b, 30);
        b = a;
        a = t;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
    m_state[4] += e;
    secureZero(w, sizeof w);
}

void Sha1Engine::update(const void* data, size_t size)
{
    const uint8_t* in = static_cast<const uint8_t*>(data);
    size_t used = size_t(m_bitCount / 8 % BLOCK_SIZE);
    m_bitCount += uint64_t(size) * 8;
    if (used)
    {
        const size_t take = std::min(size, BLOCK_SIZE - used);
        std::memcpy(m_buffer + used, in, take);
        in += take;
        size -= take;
        used += take;
        if (used < BLOCK_SIZE)
            return;
        compress(m_buffer);
    }
    for (; size >= BLOCK_SIZE; in += BLOCK_SIZE, size -= BLOCK_SIZE)
        compress(in);
    if (size)
        std::memcpy(m_buffer, in, size);
}

void Sha1Engine::finish(uint8_t digest[DIGEST_SIZE])
{
    uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = uint8_t(m_bitCount >> (56 - 8 * i));
    static constexpr uint8_t kPad[BLOCK_SIZE] = {0x80};
    const size_t used = size_t(m_bitCount / 8 % BLOCK_SIZE);
    update(kPad, used < 56 ? 56 - used : 120 - used);
    update(length, sizeof length);
    for (int i = 0; i < 20; ++i)
        digest[i] = uint8_t(m_state[i / 4] >> (24 - 8 * (i % 4)));
    wipe();
}

namespace
{

std::string hexOf(const void* data, size_t size)
{
    Sha1Engine engine;
    engine.update(data, size);
    uint8_t digest[Sha1Engine::DIGEST_SIZE];
    engine.finish(digest);
    return Base16::encode(std::string(reinterpret_cast<const char*>(digest), sizeof digest));
}

} // namespace

std::string SHA1::hexDigest(const void* data, int32_t size)
{
    return hexOf(data, size > 0 ? size_t(size) : 0);
}

std::string SHA1::hexDigest(const std::string& data)
{
    return hexOf(data.data(), data.size());
}

std::string SHA1::hexDigest(const std::vector<uint8_t>& data)
{
    return hexOf(data.data(), data.size());
}

} // namespace util
