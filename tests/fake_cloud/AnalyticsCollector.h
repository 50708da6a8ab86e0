#pragma once

// What the fake collector makes of an analytics request: a body sent with
// "Content-Encoding: gzip" holding an event log, read with the fake's own
// generated classes. The HTTP server inflates such bodies itself (and
// refuses any that do not inflate) before the route sees them. Test support
// only.

#include "tests/fake_cloud/FakeCloud.h"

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

// Throws std::runtime_error when the request was not gzip-encoded or the
// content is not an event log.
CollectedLog decodeEventLog(const ReceivedRequest& request);
// The same for bytes as they left the client: one gzip member.
CollectedLog decodeEventLog(const std::string& compressed);
// The content of one gzip member; throws std::runtime_error.
std::string gunzip(const std::string& bytes);

} // namespace fakecloud
