#include "cloud/core/identity/ClientSignature.h"

#include <gtest/gtest.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

namespace
{

bool isUpperHex40(const std::string& s)
{
    return s.size() == 40 && s.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

std::string fromHex(const std::string& hex)
{
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The same computation through OpenSSL.
std::string expectedSignature(const std::string& secret, const std::string& clientId, const std::string& salt)
{
    const std::string material = secret + fromHex(salt);
    unsigned char key[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(material.data()), material.size(), key);
    for (int pass = 1; pass < 32; ++pass)
        SHA1(key, sizeof key, key);
    unsigned char mac[SHA_DIGEST_LENGTH];
    unsigned len = 0;
    HMAC(EVP_sha1(), key, sizeof key, reinterpret_cast<const unsigned char*>(clientId.data()), clientId.size(), mac,
         &len);
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : mac)
    {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(ClientSignatureTest, FreshSaltsAndIndependentlyVerifiableSignatures)
{
    const auto [signature1, salt1] = tmv::createClientSignature("s3cret", "client-42");
    const auto [signature2, salt2] = tmv::createClientSignature("s3cret", "client-42");
    for (const auto* part : {&signature1, &salt1, &signature2, &salt2})
        EXPECT_TRUE(isUpperHex40(*part)) << *part;
    EXPECT_NE(salt1, salt2);
    EXPECT_NE(signature1, signature2);
    EXPECT_EQ(signature1, expectedSignature("s3cret", "client-42", salt1));
    EXPECT_EQ(signature2, expectedSignature("s3cret", "client-42", salt2));
}

TEST(ClientSignatureTest, EmptyInputsAreSignedLikeAnyOther)
{
    const std::string salt(40, 'A');
    EXPECT_EQ(tmv::signWithSalt("", "", salt), expectedSignature("", "", salt));
    const std::string longSecret(200, 'k');
    EXPECT_EQ(tmv::signWithSalt(longSecret, "id", salt), expectedSignature(longSecret, "id", salt));
}

} // namespace
