#pragma once

// The cloud's values in the framework registry: texts under the registry's
// "cloud" object (refresh token, cached profile and configuration, avatar
// hashes) and the account UUID. Each call takes the registry for itself.

#include <string>

namespace tmv
{

// registry["cloud"][key] when it is a String, else "".
std::string getCloudRegistryValue(const std::string& key);
// Sets registry["cloud"][key], creating "cloud" when absent.
void setCloudRegistryValue(const std::string& key, const std::string& text);
// registry["id"]["accountUUID"]; created from the installation identifier
// on first use.
std::string getAccountUuid();
// Gives the account UUID a new random value, so the next guest login
// starts a new guest account.
void renewAccountUuid();

} // namespace tmv
