#pragma once

// What every export family shares: the process-wide identity service and
// analytics flag, the configured social networks, the JSON-text helpers
// and the text results for scripts. Main thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tmv
{
class HalveryIdentity;
namespace analytics
{
class SessionManager;
}
} // namespace tmv

namespace Halvery::Orvex
{

// Null before _halvery_initializeSdk and after _halvery_destroySdk.
tmv::HalveryIdentity* bridgeIdentity();
bool isAnalyticsEnabled();
const std::vector<int32_t>& configuredSocialNetworks();
// The analytics session, made and started for the identity service on
// first use; null without one.
tmv::analytics::SessionManager* analyticsSession();

// Append the string elements of a JSON array (others are skipped); a text
// that is not an array logs "JSON array parsing failed: '...'" and adds
// nothing.
void jsonArrayToStringVector(const char* json, std::vector<std::string>& out);
void jsonArrayToSetOfStrings(const char* json, std::set<std::string>& out);
// Sets the members with string values; "JSON object parsing failed: '...'"
// for a text that is not an object.
void jsonToMapOfStrings(const char* json, std::map<std::string, std::string>& out);
void stringVectorToJsonArray(const std::vector<std::string>& in, std::string& out);

// A malloc copy of length bytes plus a terminator; null for a null text or
// a failed allocation.
char* copyForScript(const char* text, std::size_t length);
// Copies as much as fits below the capacity, always terminated; nothing
// for a null buffer or a capacity below 1.
void copyToBuffer(const std::string& text, char* buffer, int32_t capacity);

} // namespace Halvery::Orvex
