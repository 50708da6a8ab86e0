#pragma once

// The user-defaults file as text: a header line naming the format, then one
// entry per line (type, owner, key and value separated by tabs; tabs, line
// breaks and backslashes inside the texts escaped). Reading is lenient where
// a damaged device or a copy through another system leaves the file: line
// ends of CR LF, trailing white space or a lost version on the header.

#include "platform/foundation/UserDefaults.h"

#include <optional>
#include <string>

namespace platform::internal
{

struct UserDefaultsLine
{
    std::string key;
    std::string owner;
    UserDefaults::Value value;
};

// The header the store writes, without its line break.
const char* UserDefaultsHeader();

// Whether `line` (the file's first line) names a format this store reads.
bool IsReadableUserDefaultsHeader(const std::string& line);

// One entry's line, without its line break.
std::string FormatUserDefaultsLine(const std::string& key, const std::string& owner, const UserDefaults::Value& value);

// The entry of one line; nullopt for a damaged line, which loses only itself.
std::optional<UserDefaultsLine> ParseUserDefaultsLine(const std::string& line);

} // namespace platform::internal
