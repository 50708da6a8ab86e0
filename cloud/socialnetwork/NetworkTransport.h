#pragma once

// The HTTP leg of the network services: one request on a detached worker,
// its answer handed to the main thread (inside a later cloud update).

#include "cloud/socialnetwork/BaseSocialService.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace social
{

using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpAnswer
{
    int status = 0;
    std::string body;
    bool hasBody = false;
    OptionalError transportError; // the exchange failed; no status
};

struct HttpCall
{
    std::string method = "GET"; // "GET" or "POST"
    std::string url;            // without query
    FormFields parameters;      // query of a GET, form body of a POST
    std::string rawBody;        // sent as is when not empty (POST)
    std::vector<std::string> headers;
    int timeoutMs = 0;
};

// RFC 3986 unreserved-set encoding, upper-case hex digits.
std::string percentEncode(const std::string& text);
std::string formEncode(const FormFields& fields);

// `onAnswer` runs on the main thread.
void sendHttp(const HttpCall& call, std::function<void(const HttpAnswer&)> onAnswer);
// Blocks; for callers already on a worker.
HttpAnswer sendHttpNow(const HttpCall& call);

} // namespace social
