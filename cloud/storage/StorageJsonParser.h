#pragma once

// Readers of the storage service's answers. Every failure is a
// CloudServiceException with code -2: "StorageJsonParser: Invalid JSON
// response." for an answer array (or "states" array) not holding exactly
// one element, otherwise the JSON reader's own text. No partial results.

#include <map>
#include <string>
#include <utility>

namespace tmv
{

class StorageJsonParser
{
public:
    // One account's state in a multi-account answer, still encoded.
    struct StorageValueUploadMode
    {
        std::string value;
        std::string encoding; // "" when the answer names none
    };

    // [{"hash": ...}]
    static std::string toHash(const std::string& body);
    // [{"hash": ..., "value": ...}]: (hash, value).
    static std::pair<std::string, std::string> toHashAndValue(const std::string& body);
    // The "encoding" of a read answer; "" when it is missing or not a string.
    static std::string toEncoding(const std::string& body);
    // {"result": [{"accountId", "states": [{"value", "encoding"}]}]}; the
    // first element of an account wins.
    static std::map<std::string, StorageValueUploadMode> toAccountStates(const std::string& body);
};

} // namespace tmv
