#pragma once

#include <string>
#include <utility>

namespace tmv
{

// Proves knowledge of the client secret without sending it: a fresh salt
// (SHA-1 text of a new UUID), a key stretched from secret + salt bytes by 32
// SHA-1 passes, and HMAC-SHA1 of the client id under that key.
// Returns (signature, salt), both 40 upper-case hexadecimal characters.
std::pair<std::string, std::string> createClientSignature(const std::string& clientSecret, const std::string& clientId);

// The signature for a given salt; createClientSignature with its own salt.
std::string signWithSalt(const std::string& clientSecret, const std::string& clientId, const std::string& salt);

} // namespace tmv
