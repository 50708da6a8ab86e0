#include "cloud/core/identity/ClientSignature.h"

#include "cloud/core/identity/Hmac.h"
#include "cloud/framework/pf/UUID.h"
#include "cloud/framework/util/BaseN.h"
#include "cloud/framework/util/SHA1.h"

#include <cstring>

namespace tmv
{

namespace
{

constexpr int STRETCH_PASSES = 32;

const uint8_t* bytesOf(const std::string& s)
{
    return reinterpret_cast<const uint8_t*>(s.data());
}

} // namespace

std::string signWithSalt(const std::string& clientSecret, const std::string& clientId, const std::string& salt)
{
    std::string material = clientSecret + util::Base16::decode(salt);
    uint8_t key[crypto::SHA1Hasher::DIGEST_SIZE];
    crypto::SHA1Hasher hasher;
    hasher.update(bytesOf(material), uint32_t(material.size()));
    hasher.finish();
    hasher.getDigest(key);
    for (int pass = 1; pass < STRETCH_PASSES; ++pass)
    {
        hasher.reset();
        hasher.update(key, sizeof key);
        hasher.finish();
        hasher.getDigest(key);
    }
    std::fill(material.begin(), material.end(), '\0');

    uint8_t mac[crypto::SHA1Hasher::DIGEST_SIZE];
    crypto::CHMAC_SHA1 hmac;
    hmac.computeHmac(bytesOf(clientId), clientId.size(), key, sizeof key, mac);
    std::memset(key, 0, sizeof key);
    return util::Base16::encode(std::string(reinterpret_cast<const char*>(mac), sizeof mac));
}

std::pair<std::string, std::string> createClientSignature(const std::string& clientSecret, const std::string& clientId)
{
    const std::string salt = util::SHA1::hexDigest(pf::UUID().generateUUID());
    return {signWithSalt(clientSecret, clientId, salt), salt};
}

} // namespace tmv
