#pragma once

// OAuth 1.0 request signing with HMAC-SHA1 (RFC 5849), for the requests the
// Twitter service signs itself and for the system accounts' requests.

#include "cloud/socialnetwork/NetworkTransport.h"

#include <string>

namespace social
{

struct OAuth1Credentials
{
    std::string consumerKey;
    std::string consumerSecret;
    std::string token;       // "" when the request carries no user token
    std::string tokenSecret; // "" for none
};

struct OAuth1Signature
{
    std::string nonce;     // a fresh UUID when empty
    std::string timestamp; // the current time when empty
};

// The base string: method, base URI (scheme://host/path, no port or query)
// and the sorted parameter string, each encoded, joined by "&".
std::string oauthSignatureBaseString(const std::string& method, const std::string& url, const FormFields& parameters);
// Base64 of HMAC-SHA1 over the base string with the encoded secrets.
std::string oauthSign(const std::string& baseString, const std::string& consumerSecret, const std::string& tokenSecret);
// "OAuth name="value", ..." over the oauth parameters and `requestParameters`
// (the query or form fields, signed but not written into the header).
std::string oauthAuthorizationHeader(const std::string& method, const std::string& url,
                                     const FormFields& requestParameters, const OAuth1Credentials& credentials,
                                     OAuth1Signature signature = {});

} // namespace social
