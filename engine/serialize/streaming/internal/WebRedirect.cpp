/*
 * Decides whether a redirect may be followed, comparing the schemes and hosts libcurl parses out
 * of both URLs. The checks run in order and the first that fails supplies the message.
 */
#include "engine/serialize/streaming/internal/WebRedirect.h"

#include <curl/curl.h>

#include "engine/serialize/streaming/internal/WebURL.h"

#include <algorithm>
#include <cctype>

namespace Orvex
{
namespace
{
// The URL's scheme in lower case; empty when it does not parse.
std::string SchemeOf(const std::string& url)
{
    std::string scheme;
    CURLU* handle = curl_url();
    char* text = nullptr;
    // With no flags, libcurl rejects a relative URL or a scheme it does not support, so such a
    // target gives an empty scheme and CheckWebRedirect refuses it.
    if (handle != nullptr && curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_SCHEME, &text, 0) == CURLUE_OK)
        scheme = text;
    curl_free(text);
    curl_url_cleanup(handle);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}
} // namespace

bool IsLoopbackWebHost(const std::string& host)
{
    std::string name = host;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A fully qualified name may end in a dot: "LOCALHOST." is compared as "localhost".
    if (!name.empty() && name.back() == '.')
        name.pop_back();
    const std::string below = ".localhost";
    // libcurl reports an IPv6 host in brackets, hence both spellings. The size test wants a label
    // in front: "a.localhost" matches, ".localhost" alone does not.
    return name == "localhost" || name == "[::1]" || name == "::1" || name.rfind("127.", 0) == 0 ||
           (name.size() > below.size() && name.compare(name.size() - below.size(), below.size(), below) == 0);
}

std::string CheckWebRedirect(const std::string& from, const std::string& to, int followed)
{
    // The count is of hops already taken, so 9 still allows a tenth and 10 is refused.
    if (followed >= kMaxWebRedirects)
        return "Too many redirects (more than " + std::to_string(kMaxWebRedirects) + ")";
    const std::string target = SchemeOf(to);
    if (target != "http" && target != "https")
        return "Refused a redirect to an address that is not http or https";
    if (SchemeOf(from) == "https" && target != "https")
        return "Refused a redirect from https to http";
    // A server on this machine may not send the request out of it.
    const WebURLParts source = SplitWebURL(from);
    if (!source.scheme.empty() && IsLoopbackWebHost(source.host) && !IsLoopbackWebHost(SplitWebURL(to).host))
        return "Refused a redirect from a loopback host to another host";
    return std::string();
}

bool IsWebRedirectStatus(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace Orvex
