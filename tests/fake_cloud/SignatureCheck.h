#pragma once

// The identity service's side of the client signature: recomputes the
// HMAC-SHA1 from the secret, the salt and the client id (through OpenSSL,
// independently of the client's own code) and compares.

#include <string>

namespace fakecloud
{

std::string expectedClientSignature(const std::string& secret, const std::string& clientId, const std::string& saltHex);
bool checkClientSignature(const std::string& secret, const std::string& clientId, const std::string& saltHex,
                          const std::string& signatureHex);

} // namespace fakecloud
