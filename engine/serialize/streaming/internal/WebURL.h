#pragma once

// The parts of a request URL the transfer needs: its scheme and host, the
// user and password it carries, and the URL without them (the one reported
// and followed, so credentials never appear in logs or errors).

#include <string>

namespace Orvex
{
struct WebURLParts
{
    std::string scheme; // lower case; empty when the URL does not parse
    std::string host;
    std::string user;
    std::string password;
    std::string withoutUserInfo; // the URL itself when it carries none or does not parse
};

WebURLParts SplitWebURL(const std::string& url);

} // namespace Orvex
