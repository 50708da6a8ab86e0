#include "cloud/core/identity/Hmac.h"
#include "cloud/framework/util/SecureZero.h"

#include <algorithm>
#include <cstring>

namespace tmv::crypto
{

SHA1Hasher::~SHA1Hasher()
{
    util::secureZero(m_digest, sizeof m_digest);
}

void SHA1Hasher::reset()
{
    m_engine.reset();
}

void SHA1Hasher::update(const uint8_t* data, uint32_t count)
{
    m_engine.update(data, count);
}

void SHA1Hasher::finish()
{
    m_engine.finish(m_digest);
}

void SHA1Hasher::getDigest(uint8_t* digest) const
{
    std::memcpy(digest, m_digest, DIGEST_SIZE);
}

CHMAC_SHA1::~CHMAC_SHA1()
{
    util::secureZero(m_innerPad, sizeof m_innerPad);
    util::secureZero(m_outerPad, sizeof m_outerPad);
}

void CHMAC_SHA1::absorb(const uint8_t* data, size_t size)
{
    for (size_t done = 0; done < size;)
    {
        const size_t piece = std::min<size_t>(size - done, UINT32_MAX);
        update(data + done, uint32_t(piece));
        done += piece;
    }
}

void CHMAC_SHA1::computeHmac(const uint8_t* message, size_t messageLength, const uint8_t* key, size_t keyLength,
                             uint8_t* digest)
{
    uint8_t keyBlock[BLOCK_SIZE] = {};
    if (keyLength > BLOCK_SIZE)
    {
        reset();
        absorb(key, keyLength);
        finish();
        getDigest(keyBlock);
    }
    else if (keyLength)
    {
        std::memcpy(keyBlock, key, keyLength);
    }
    for (size_t i = 0; i < BLOCK_SIZE; ++i)
    {
        m_innerPad[i] = uint8_t(0x36 ^ keyBlock[i]);
        m_outerPad[i] = uint8_t(0x5C ^ keyBlock[i]);
    }
    util::secureZero(keyBlock, sizeof keyBlock);

    // Streamed through the hasher, so no buffer limits the message length.
    uint8_t inner[DIGEST_SIZE];
    reset();
    update(m_innerPad, BLOCK_SIZE);
    absorb(message, messageLength);
    finish();
    getDigest(inner);

    reset();
    update(m_outerPad, BLOCK_SIZE);
    update(inner, DIGEST_SIZE);
    finish();
    getDigest(digest);
    util::secureZero(inner, sizeof inner);
}

} // namespace tmv::crypto
