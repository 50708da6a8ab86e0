#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace tmv
{

// Percent-encodes every byte outside A-Z a-z 0-9 - _ . ~ as "%XX" (upper case).
std::string urlEncode(const std::string& text);

// Appends "name=value" (both encoded), preceded by "&" unless text is empty.
std::string appendEncodedParameter(std::string text, const std::pair<std::string, std::string>& parameter);

std::string boolToString(bool value);
std::string uint64ToString(uint64_t value);

// The local standard-time offset east of UTC in seconds; daylight saving
// is taken out.
std::string getUtcOffset();

std::string getDefaultDistributionChannel();

} // namespace tmv
