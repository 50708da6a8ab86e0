/*
 * Splits a URL into scheme, host and credentials with libcurl's URL parser, and builds a copy
 * without the credentials.
 */
#include "engine/serialize/streaming/internal/WebURL.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace Orvex
{
namespace
{
std::string TakePart(CURLU* handle, CURLUPart part, unsigned flags = 0)
{
    char* text = nullptr;
    std::string result;
    // A part the URL lacks comes back as an empty string.
    if (curl_url_get(handle, part, &text, flags) == CURLUE_OK && text != nullptr)
        result = text;
    curl_free(text);
    return result;
}
} // namespace

WebURLParts SplitWebURL(const std::string& url)
{
    WebURLParts parts;
    parts.withoutUserInfo = url;
    CURLU* handle = curl_url();
    if (handle == nullptr)
        return parts;
    // The flag lets URLs parse whose scheme libcurl cannot transfer.
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK)
    {
        parts.scheme = TakePart(handle, CURLUPART_SCHEME);
        std::transform(parts.scheme.begin(), parts.scheme.end(), parts.scheme.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        parts.host = TakePart(handle, CURLUPART_HOST);
        // Decoded here, so "p%40ss" becomes "p@ss". Both parts must be read before they are
        // cleared from the handle below.
        parts.user = TakePart(handle, CURLUPART_USER, CURLU_URLDECODE);
        parts.password = TakePart(handle, CURLUPART_PASSWORD, CURLU_URLDECODE);
        // Rebuilt only when there is something to remove; otherwise the caller's exact spelling is
        // kept instead of libcurl's reassembled form.
        if (!parts.user.empty() || !parts.password.empty())
        {
            curl_url_set(handle, CURLUPART_USER, nullptr, 0);
            curl_url_set(handle, CURLUPART_PASSWORD, nullptr, 0);
            parts.withoutUserInfo = TakePart(handle, CURLUPART_URL);
        }
    }
    curl_url_cleanup(handle);
    return parts;
}

} // namespace Orvex
