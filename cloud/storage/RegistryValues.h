#pragma once

// Small persistent strings of the cloud services under the framework
// registry's "cloud" object (the assets service keeps "assets#" + name
// there), and the installation's account UUID under "id"/"accountUUID".
// Persistence, encryption and locking are the registry's; every call takes
// the registry for itself and may come from any thread.

#include <string>

namespace tmv
{

// Replaces registry["cloud"][key]. Throws util::JSON::BadType, leaving the
// registry as it was, when "cloud" holds something other than an object or
// null.
void setRegistryValue(const std::string& key, const std::string& value);
// The string under the key; "" when there is none or it is not a string.
std::string getRegistryValue(const std::string& key);

// The installation identifier until the first reset, then a fresh UUID; a
// stored value that is not a string is replaced by the installation id.
std::string getAccountUUID();
void resetAccountUUID();

// Marks a file below the application-data (Documents) folder as one that
// backups leave out. On Linux the mark is the extended attribute
// "user.xdg.robots.backup" = "false"; a file system without user
// attributes has no mark to give, and the answer is then false. Never
// throws and never changes the file's contents.
bool excludeFromBackup(const std::string& relativePath);

} // namespace tmv
