/*
 * Decides whether a redirect may be followed by splitting both URLs into scheme, host and port
 * with libcurl's URL parser and comparing them. The checks run in a fixed order and the first
 * refusal sets the error and returns, so sameOrigin is filled in only for a redirect that passed
 * them all. No state is kept between calls; the caller counts the hops.
 */
#include "cloud/framework/net/internal/Redirect.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace net::internal
{

namespace
{

struct Origin
{
    std::string scheme;
    std::string host;
    std::string port;
    bool valid = false;
};

// The result is valid only if the URL parses and yields all three parts.
Origin originOf(const std::string& url)
{
    Origin origin;
    CURLU* handle = curl_url();
    if (handle != nullptr && curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK)
    {
        origin.valid = true;
        const std::pair<CURLUPart, std::string*> parts[] = {
            {CURLUPART_SCHEME, &origin.scheme}, {CURLUPART_HOST, &origin.host}, {CURLUPART_PORT, &origin.port}};
        for (const auto& [part, out] : parts)
        {
            char* text = nullptr;
            if (curl_url_get(handle, part, &text, part == CURLUPART_PORT ? CURLU_DEFAULT_PORT : 0) == CURLUE_OK)
                *out = text;
            else
                origin.valid = false;
            curl_free(text);
        }
        // Host names are case-insensitive.
        std::transform(origin.host.begin(), origin.host.end(), origin.host.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    curl_url_cleanup(handle);
    return origin;
}

} // namespace

bool isLoopbackHost(const std::string& host)
{
    std::string name = host;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A trailing dot marks a fully qualified name, so "localhost." is treated as "localhost".
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    const std::string suffix = ".localhost";
    // The IPv6 address is matched with and without brackets, as the URL parser returns it
    // bracketed. The size test demands a label before the suffix: "api.localhost" matches,
    // ".localhost" alone does not.
    return name == "localhost" || name == "[::1]" || name == "::1" || name.compare(0, 4, "127.") == 0 ||
           (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0);
}

RedirectCheck checkRedirect(const std::string& from, const std::string& to, int followed)
{
    RedirectCheck check;
    // With 9 hops followed a tenth is still allowed; with 10 the next is refused.
    if (followed >= MAX_REDIRECTS)
    {
        check.error = "Too many redirects (more than " + std::to_string(MAX_REDIRECTS) + ")";
        return check;
    }
    const Origin source = originOf(from);
    const Origin target = originOf(to);
    // A relative address does not parse on its own and is refused here, so callers must resolve it
    // against the current URL first.
    if (!target.valid || (target.scheme != "http" && target.scheme != "https"))
    {
        check.error = "Refused a redirect to an address that is not http or https";
        return check;
    }
    if (source.scheme == "https" && target.scheme != "https")
    {
        check.error = "Refused a redirect from https to http";
        return check;
    }
    // A service on this machine may not send the request out of it.
    if (source.valid && isLoopbackHost(source.host) && !isLoopbackHost(target.host))
    {
        check.error = "Refused a redirect from a loopback host to another host";
        return check;
    }
    check.sameOrigin =
        source.valid && source.scheme == target.scheme && source.host == target.host && source.port == target.port;
    return check;
}

bool isRedirectStatus(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace net::internal
