#pragma once

// Whether an HTTP client may follow a redirect it was sent, and with what:
// a downgrade from https to http is refused (the request's headers would go
// out in clear text), the hops are capped so a loop ends as an error, and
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

// 301, 302, 303, 307 and 308.
bool isRedirectStatus(long status);

} // namespace net::internal
