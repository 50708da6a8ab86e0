#pragma once

// What the fake collector makes of an analytics request body: one gzip
// member (inflated with zlib) holding an event log, read with the fake's own
// generated classes. Test support only.

#include <map>
#include <string>
#include <vector>

namespace fakecloud
{

struct CollectedEvent
{
    std::string name;
    std::string timestamp;
    // In the order sent.
    std::vector<std::pair<std::string, std::string>> parameters;
};

struct CollectedLog
{
    std::string accessToken;
    std::vector<CollectedEvent> events;
};

// Throws std::runtime_error when the body is not a gzip member or the
// content is not an event log.
CollectedLog decodeEventLog(const std::string& body);
// The content of one gzip member; throws std::runtime_error.
std::string gunzip(const std::string& bytes);

} // namespace fakecloud
