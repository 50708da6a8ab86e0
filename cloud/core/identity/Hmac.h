#pragma once

#include "cloud/framework/util/SHA1.h"

#include <cstdint>

namespace tmv::crypto
{

// Incremental SHA-1 with a raw 20-byte digest.
class SHA1Hasher
{
public:
    static constexpr size_t DIGEST_SIZE = 20;

    SHA1Hasher() = default;
    ~SHA1Hasher();

    void reset();
    void update(const uint8_t* data, uint32_t count);
    // Stores the digest and wipes the message state.
    void finish();
    void getDigest(uint8_t* digest) const;

private:
    util::Sha1Engine m_engine;
    uint8_t m_digest[DIGEST_SIZE] = {};
};

// HMAC-SHA1 (RFC 2104). Messages and keys of any length.
class CHMAC_SHA1 : public SHA1Hasher
{
public:
    static constexpr size_t BLOCK_SIZE = 64;

    CHMAC_SHA1() = default;
    ~CHMAC_SHA1();

    void computeHmac(const uint8_t* message, size_t messageLength, const uint8_t* key, size_t keyLength,
                     uint8_t* digest);

private:
    void absorb(const uint8_t* data, size_t size);

    uint8_t m_innerPad[BLOCK_SIZE] = {};
    uint8_t m_outerPad[BLOCK_SIZE] = {};
};

} // namespace tmv::crypto
