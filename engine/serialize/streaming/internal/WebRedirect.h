#pragma once

// Whether a web request may follow a redirect it was sent: a downgrade from
// https to http is refused, so is a hop from a loopback host to any other
// one, and the hops are capped so that a loop ends as
// an error instead of running for ever.

#include <string>

namespace Orvex
{
const int kMaxWebRedirects = 10;

// The reason the redirect from `from` to `to` may not be followed, after
// `followed` earlier hops; empty when it may.
std::string CheckWebRedirect(const std::string& from, const std::string& to, int followed);

// localhost (and names below it), 127.0.0.0/8 and ::1.
bool IsLoopbackWebHost(const std::string& host);

// 301, 302, 303, 307 and 308.
bool IsWebRedirectStatus(long status);

} // namespace Orvex
