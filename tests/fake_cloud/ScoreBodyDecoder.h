#pragma once

// The leaderboard service's reading of a submitted score body, written
// apart from the client with OpenSSL: URL-safe base 64 (with "=" padding),
// AES-128-CBC with a zero IV and PKCS#7 padding, key = the first 16 bytes of
// SHA-1(access token).

#include <optional>
#include <string>

namespace fakecloud
{

// The plain text, or nothing when the body does not decode under the token.
std::optional<std::string> decodeScoreBody(const std::string& body, const std::string& accessToken);

} // namespace fakecloud
