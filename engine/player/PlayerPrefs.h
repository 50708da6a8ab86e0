#pragma once

// Player preferences: small named values kept in the application's user
// defaults between runs. An '@' in a key is stored as '_'. The store is
// shared with the rest of the application; DeleteAll removes only the
// entries written through these functions.

#include <string>

namespace Orvex
{
namespace PlayerPrefs
{

// False when the value could not be written to storage.
bool SetInt(const std::string& key, int value);
bool SetString(const std::string& key, const std::string& value);

// The stored value when it exists with a fitting type, else the default
// (an integer entry is truncated to 32 bits; a boolean entry reads as 0 or 1).
int GetInt(const std::string& key, int defaultValue = 0);
std::string GetString(const std::string& key, const std::string& defaultValue = std::string());
// False, with out untouched, when the key holds no text entry.
bool TryGetString(const std::string& key, std::string& out);
// A text entry "yes" or "no"; anything else gives the default.
bool GetBool(const std::string& key, bool defaultValue);
bool SetBool(const std::string& key, bool value);

bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
bool Save();

// The user-defaults key of a preference key.
std::string ConvertKey(const std::string& key);

} // namespace PlayerPrefs

} // namespace Orvex
