#include "cloud/framework/util/SHA1.h"

#include "cloud/framework/util/BaseN.h"
#include "cloud/framework/util/SecureZero.h"
#include "cloud/framework/util/internal/Sha1Blocks.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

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

namespace
{

inline uint32_t load32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

} // namespace

namespace sha1
{

// The message schedule is kept as a ring of 16 words, so a block costs no
// 320-byte array; the caller wipes the ring once for a whole run of blocks.
void compressPortable(uint32_t state[5], const uint8_t* blocks, size_t count, uint32_t w[16])
{
    for (; count != 0; --count, blocks += 64)
    {
        for (int i = 0; i < 16; ++i)
            w[i] = load32(blocks + 4 * i);
        uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
        auto step = [&](int i, uint32_t f, uint32_t k)
        {
            uint32_t word;
            if (i < 16)
                word = w[i];
            else
                word = w[i & 15] = rotl(w[(i - 3) & 15] ^ w[(i - 8) & 15] ^ w[(i - 14) & 15] ^ w[i & 15], 1);
            const uint32_t t = rotl(a, 5) + f + e + k + word;
            e = d;
            d = c;
            c = rotl(b, 30);
            b = a;
            a = t;
        };
        for (int i = 0; i < 20; ++i)
            step(i, d ^ (b & (c ^ d)), 0x5A827999u);
        for (int i = 20; i < 40; ++i)
            step(i, b ^ c ^ d, 0x6ED9EBA1u);
        for (int i = 40; i < 60; ++i)
            step(i, (b & c) | (d & (b | c)), 0x8F1BBCDCu);
        for (int i = 60; i < 80; ++i)
            step(i, b ^ c ^ d, 0xCA62C1D6u);
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
    }
}

#if defined(__x86_64__)
// Group g of four rounds takes its words from the four groups before it.
__attribute__((target("sha,sse4.1"))) inline void hardwareGroup(int g, __m128i m[4], __m128i& e, __m128i& previous,
                                                                __m128i abcd)
{
    if (g >= 4)
        m[g & 3] = _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(m[g & 3], m[(g + 1) & 3]), m[(g + 2) & 3]),
                                      m[(g + 3) & 3]);
    e = _mm_sha1nexte_epu32(previous, m[g & 3]);
    previous = abcd;
}

// The processor's SHA extensions: four rounds an instruction.
__attribute__((target("sha,sse4.1"))) void compressHardware(uint32_t state[5], const uint8_t* blocks, size_t count)
{
    const __m128i byteOrder = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
    __m128i e0 = _mm_set_epi32(int(state[4]), 0, 0, 0);
    for (; count != 0; --count, blocks += 64)
    {
        const __m128i abcdSaved = abcd;
        const __m128i eSaved = e0;
        __m128i m[4];
        for (int i = 0; i < 4; ++i)
            m[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * i)), byteOrder);

        __m128i e = _mm_add_epi32(e0, m[0]);
        __m128i previous = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, e, 0);
        for (int g = 1; g < 5; ++g)
        {
            hardwareGroup(g, m, e, previous, abcd);
            abcd = _mm_sha1rnds4_epu32(abcd, e, 0);
        }
        for (int g = 5; g < 10; ++g)
        {
            hardwareGroup(g, m, e, previous, abcd);
            abcd = _mm_sha1rnds4_epu32(abcd, e, 1);
        }
        for (int g = 10; g < 15; ++g)
        {
            hardwareGroup(g, m, e, previous, abcd);
            abcd = _mm_sha1rnds4_epu32(abcd, e, 2);
        }
        for (int g = 15; g < 20; ++g)
        {
            hardwareGroup(g, m, e, previous, abcd);
            abcd = _mm_sha1rnds4_epu32(abcd, e, 3);
        }
        e0 = _mm_sha1nexte_epu32(previous, eSaved);
        abcd = _mm_add_epi32(abcd, abcdSaved);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
    state[4] = uint32_t(_mm_extract_epi32(e0, 3));
}

bool hasHardware()
{
    // Asked of the processor directly: not every compiler's
    // __builtin_cpu_supports knows the SHA extensions.
    static const bool has = []
    {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d) || (c & bit_SSE4_1) == 0)
            return false;
        return __get_cpuid_count(7, 0, &a, &b, &c, &d) != 0 && (b & (1u << 29)) != 0;
    }();
    return has;
}
#else
bool hasHardware()
{
    return false;
}

void compressHardware(uint32_t state[5], const uint8_t* blocks, size_t count)
{
    uint32_t w[16];
    compressPortable(state, blocks, count, w);
}
#endif

} // namespace sha1

void Sha1Engine::compress(const uint8_t* blocks, size_t count)
{
    if (sha1::hasHardware())
    {
        sha1::compressHardware(m_state, blocks, count);
        return;
    }
    uint32_t w[16];
    sha1::compressPortable(m_state, blocks, count, w);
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
        compress(m_buffer, 1);
    }
    if (size >= BLOCK_SIZE)
    {
        compress(in, size / BLOCK_SIZE);
        in += size / BLOCK_SIZE * BLOCK_SIZE;
        size %= BLOCK_SIZE;
    }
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
