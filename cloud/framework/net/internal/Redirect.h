#pragma once

// Whether an HTTP client may follow a redirect it was sent, and with what:
// a downgrade from https to http is refused (the request's headers would go
// out in clear text), so is a hop from a loopback host to any other one, the hops are capped so a loop ends as an error, and
// the caller's own headers stay with the host they were meant for.

#include <string>

namespace net::internal
{

constexpr int MAX_REDIRECTS = 10;

struct RedirectCheck
{
    std::string error;       // empty when the redirect may be followed
    bool sameOrigin = false; // scheme, host and port unchanged
};

// `from`: the URL that answered; `to`: where it points; `followed`: hops
// followed before this one.
RedirectCheck checkRedirect(const std::string& from, const std::string& to, int followed);

// localhost (and names below it), 127.0.0.0/8 and ::1.
bool isLoopbackHost(const std::string& host);

// 301, 302, 303, 307 and 308.
bool isRedirectStatus(long status);

} // namespace net::internal
