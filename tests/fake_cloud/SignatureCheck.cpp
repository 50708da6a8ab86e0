/*
 * Rebuilds the signature a client should have sent and compares it with the one received. The salt
 * is decoded from hex, appended to the secret and hashed into a key, and that key authenticates
 * the client id. An unusable salt gives an empty signature.
 */
#include "tests/fake_cloud/SignatureCheck.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <cstdio>

namespace fakecloud
{

namespace
{

bool fromHex(const std::string& hex, std::string& out)
{
    if (hex.size() % 2 != 0)
        return false;
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2)
    {
        unsigned value = 0;
        if (std::sscanf(hex.substr(i, 2).c_str(), "%2X", &value) != 1)
            return false;
        out.push_back(static_cast<char>(value));
    }
    return true;
}

std::string toHex(const unsigned char* data, std::size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < size; ++i)
    {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

} // namespace

std::string expectedClientSignature(const std::string& secret, const std::string& clientId, const std::string& saltHex)
{
    std::string salt;
    // Forty hex digits are 20 salt bytes, the length of a SHA-1 digest; another length is refused
    // before decoding.
    if (saltHex.size() != 40 || !fromHex(saltHex, salt))
        return "";
    const std::string material = secret + salt;
    unsigned char key[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(material.data()), material.size(), key);
    // The hash above is the first pass, so the key goes through SHA-1 32 times in all.
    for (int pass = 1; pass < 32; ++pass)
        SHA1(key, sizeof key, key);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macSize = 0;
    HMAC(EVP_sha1(), key, sizeof key, reinterpret_cast<const unsigned char*>(clientId.data()), clientId.size(), mac,
         &macSize);
    return toHex(mac, macSize);
}

bool checkClientSignature(const std::string& secret, const std::string& clientId, const std::string& saltHex,
                          const std::string& signatureHex)
{
    const std::string expected = expectedClientSignature(secret, clientId, saltHex);
    // The hex is compared as upper-case text. The emptiness test keeps a bad salt from matching an
    // empty signature.
    return !expected.empty() && expected == signatureHex;
}

} // namespace fakecloud
