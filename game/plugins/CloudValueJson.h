#pragma once

// The cloud key-value content as JSON text: what the scripts' conflict
// callback receives and how the cloud storage keeps the whole store.

#include "game/plugins/CloudKeyValuePlugin.h"

#include <map>
#include <optional>
#include <string>

namespace game_plugins
{

using CloudContents = std::map<std::string, CloudValue>;

// Dates are left out: the scripts' data never holds one.
std::string CloudContentsToJson(const CloudContents& contents, bool pretty);
// None for text that is not a JSON object; members that are not a text,
// number or bool are skipped.
std::optional<CloudContents> CloudContentsFromJson(const std::string& json);
// Whether two contents hold the same values as the cloud keeps them: a
// number is its value whatever its form (a whole float comes back from the
// cloud as an integer), so this device's own values read back are no change.
bool SameCloudContents(const CloudContents& a, const CloudContents& b);

} // namespace game_plugins
