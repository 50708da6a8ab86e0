/*
 * Recovers the plain text of an encrypted body: base64url text becomes bytes, which are decrypted
 * with AES-128-CBC under a key derived from the access token. Malformed input or a failed
 * decryption gives no value instead of an exception. Nothing is kept between calls.
 */
#include "tests/fake_cloud/ScoreBodyDecoder.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <memory>
#include <vector>

namespace fakecloud
{

namespace
{

// Maps the URL alphabet to the standard one that EVP_DecodeBlock reads. "+" and "/" are refused
// first, as they would otherwise decode too.
std::optional<std::string> base64UrlDecode(std::string text)
{
    for (char& c : text)
    {
        if (c == '-')
            c = '+';
        else if (c == '_')
            c = '/';
        else if (c == '+' || c == '/')
            return std::nullopt;
    }
    if (text.empty() || text.size() % 4 != 0)
        return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (written < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts the "=" padding as zero bytes.
    size_t padding = 0;
    // "QQ==" decodes to three bytes, two of them padding, which leaves "A".
    while (padding < 2 && text[text.size() - 1 - padding] == '=')
        ++padding;
    out.resize(size_t(written) - padding);
    return out;
}

} // namespace

std::optional<std::string> decodeScoreBody(const std::string& body, const std::string& accessToken)
{
    const auto cipher = base64UrlDecode(body);
    if (!cipher || cipher->empty() || cipher->size() % 16 != 0)
        return std::nullopt;
    unsigned char digest[SHA_DIGEST_LENGTH];
    // SHA-1 gives 20 bytes, of which AES-128 reads the first 16 as its key.
    SHA1(reinterpret_cast<const unsigned char*>(accessToken.data()), accessToken.size(), digest);
    const unsigned char iv[16] = {};

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                           &EVP_CIPHER_CTX_free);
    std::vector<unsigned char> plain(cipher->size() + 16);
    int length = 0, last = 0;
    // The final step checks the padding, so a wrong token usually fails there.
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, digest, iv) != 1 ||
        EVP_DecryptUpdate(context.get(), plain.data(), &length,
                          reinterpret_cast<const unsigned char*>(cipher->data()), int(cipher->size())) != 1 ||
        EVP_DecryptFinal_ex(context.get(), plain.data() + length, &last) != 1)
        return std::nullopt;
    return std::string(plain.begin(), plain.begin() + length + last);
}

} // namespace fakecloud
