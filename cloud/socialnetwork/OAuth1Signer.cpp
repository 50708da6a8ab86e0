/*
 * Builds the Authorization header of an OAuth 1.0 request. The oauth fields and the request's own
 * fields are merged, encoded and sorted into the base string, which is signed with HMAC-SHA1 and
 * the two secrets. The header then carries the oauth fields and the signature. The caller must
 * send the same method, URL and fields that were signed, or the server computes a different
 * signature.
 */
#include "cloud/socialnetwork/OAuth1Signer.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace social
{

namespace
{

// Lower-cases scheme and host but leaves the path's case alone, and drops port, query and
// fragment: a host part "Host:443" followed by "/A?b=1" ends as "host/A". Text without "://" comes
// back unchanged.
std::string baseUri(const std::string& url)
{
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos)
        return url;
    std::string scheme = url.substr(0, schemeEnd);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), ::tolower);
    const size_t hostStart = schemeEnd + 3;
    size_t pathStart = url.find('/', hostStart);
    if (pathStart == std::string::npos)
        pathStart = url.size();
    std::string host = url.substr(hostStart, pathStart - hostStart);
    const size_t colon = host.rfind(':');
    if (colon != std::string::npos)
        host.erase(colon);
    std::transform(host.begin(), host.end(), host.begin(), ::tolower);
    std::string path = url.substr(pathStart);
    const size_t query = path.find_first_of("?#");
    if (query != std::string::npos)
        path.erase(query);
    return scheme + "://" + host + path;
}

std::string newNonce()
{
    unsigned char bytes[16];
    RAND_bytes(bytes, sizeof bytes);
    // These two lines set the version and variant bits of a random (version 4) UUID: byte 6 starts
    // with the hex digit 4, and byte 8 with 8, 9, A or B, so 0xFF there becomes 0xBF.
    bytes[6] = (bytes[6] & 0x0f) | 0x40;
    bytes[8] = (bytes[8] & 0x3f) | 0x80;
    // 32 hex digits, 4 hyphens and the closing zero make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

} // namespace

std::string oauthSignatureBaseString(const std::string& method, const std::string& url, const FormFields& parameters)
{
    FormFields encoded;
    for (const auto& [name, value] : parameters)
        encoded.emplace_back(percentEncode(name), percentEncode(value));
    // Sorting comes after encoding because OAuth orders the encoded bytes; pairs with equal names
    // are then ordered by value.
    std::sort(encoded.begin(), encoded.end());
    std::string normalised;
    for (const auto& [name, value] : encoded)
    {
        if (!normalised.empty())
            normalised += '&';
        normalised += name + "=" + value;
    }
    std::string upper = method;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    // The parameters are encoded a second time here, so a value "a b" is "a%20b" in the sorted
    // string and "a%2520b" in the base string.
    return percentEncode(upper) + "&" + percentEncode(baseUri(url)) + "&" + percentEncode(normalised);
}

std::string oauthSign(const std::string& baseString, const std::string& consumerSecret, const std::string& tokenSecret)
{
    // The "&" stays even when the token secret is empty, as OAuth requires for requests without a
    // token.
    const std::string key = percentEncode(consumerSecret) + "&" + percentEncode(tokenSecret);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(baseString.data()),
         baseString.size(), digest, &length);
    // Base64 needs 4 characters per started group of 3 bytes, and EVP_EncodeBlock adds a zero
    // byte. The 20 bytes of SHA-1 give 4 * 7 + 1 = 29, cut to 28 below.
    std::string out(4 * ((length + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), digest, static_cast<int>(length));
    out.resize(static_cast<size_t>(written));
    return out;
}

std::string oauthAuthorizationHeader(const std::string& method, const std::string& url,
                                     const FormFields& requestParameters, const OAuth1Credentials& credentials,
                                     OAuth1Signature signature)
{
    if (signature.nonce.empty())
        signature.nonce = newNonce();
    if (signature.timestamp.empty())
        signature.timestamp = std::to_string(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    FormFields oauth = {{"oauth_nonce", signature.nonce},
                        {"oauth_timestamp", signature.timestamp},
                        {"oauth_signature_method", "HMAC-SHA1"},
                        {"oauth_version", "1.0"},
                        {"oauth_consumer_key", credentials.consumerKey}};
    if (!credentials.token.empty())
        oauth.emplace_back("oauth_token", credentials.token);
    // The signature covers both sets of fields but is itself appended to the oauth list after
    // signing, so it is not part of what it signs.
    FormFields all = oauth;
    all.insert(all.end(), requestParameters.begin(), requestParameters.end());
    oauth.emplace_back("oauth_signature", oauthSign(oauthSignatureBaseString(method, url, all),
                                                    credentials.consumerSecret, credentials.tokenSecret));
    std::string header = "OAuth ";
    for (size_t i = 0; i < oauth.size(); ++i)
    {
        if (i)
            header += ", ";
        header += percentEncode(oauth[i].first) + "=\"" + percentEncode(oauth[i].second) + "\"";
    }
    return header;
}

} // namespace social
