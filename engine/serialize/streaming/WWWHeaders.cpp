/*
 * Prepares and checks the headers of a web request and turns a response status into words.
 * WithEngineHeaders works on a copy, so the caller's headers stay as they were, and
 * CheckRequestHeaders reports its verdict as text, where an empty string means accepted. None of
 * these functions keeps state between calls.
 */
#include "engine/serialize/streaming/WWW.h"

#include "engine/base/EngineVersion.h"

namespace Orvex
{
WWWHeaders WithEngineHeaders(const std::string& url, const WWWHeaders& headers)
{
    WWWHeaders result = headers;
    if (url.size() > 3 && url.compare(0, 4, "http") == 0)
        result[kWWWVersionHeader] = GetEngineVersionString();
    return result;
}

std::string CheckRequestHeaders(const WWWHeaders& headers)
{
    for (const auto& [name, value] : headers)
    {
        // A colon would end the name early, and a line break would end the whole header line. The
        // message quotes the name just up to its first line break, so the error stays on one line.
        if (name.empty() || name.find_first_of(":\r\n") != std::string::npos)
            return "Refused the request header name \"" + name.substr(0, name.find_first_of("\r\n")) + "\"";
        if (value.find_first_of("\r\n") != std::string::npos)
            return "Refused the value of the request header \"" + name + "\": it holds a line break";
    }
    return std::string();
}

std::string HTTPStatusText(long status)
{
    // Exact codes come first, and the ranges below catch the rest: 404 gives "not found", while
    // 418 is not listed and gives "client error".
    static const struct
    {
        long status;
        const char* text;
    } kTexts[] = {
        {100, "continue"},
        {101, "switching protocols"},
        {200, "no error"},
        {201, "created"},
        {202, "accepted"},
        {203, "non-authoritative information"},
        {204, "no content"},
        {205, "reset content"},
        {206, "partial content"},
        {300, "multiple choices"},
        {301, "moved permanently"},
        {302, "found"},
        {303, "see other"},
        {304, "not modified"},
        {305, "needs proxy"},
        {307, "redirected"},
        {308, "redirected"},
        {400, "bad request"},
        {401, "unauthorized"},
        {402, "payment required"},
        {403, "forbidden"},
        {404, "not found"},
        {405, "method not allowed"},
        {406, "unacceptable"},
        {407, "proxy authentication required"},
        {408, "request timed out"},
        {409, "conflict"},
        {410, "no longer exists"},
        {411, "length required"},
        {412, "precondition failed"},
        {413, "request too large"},
        {414, "requested URL too long"},
        {415, "unsupported media type"},
        {416, "requested range not satisfiable"},
        {417, "expectation failed"},
        {500, "internal server error"},
        {501, "unimplemented"},
        {502, "bad gateway"},
        {503, "service unavailable"},
        {504, "gateway timed out"},
        {505, "unsupported version"},
    };
    for (const auto& entry : kTexts)
        if (entry.status == status)
            return entry.text;
    if (status >= 100 && status < 200)
        return "informational";
    if (status >= 200 && status < 300)
        return "success";
    if (status >= 300 && status < 400)
        return "redirected";
    if (status >= 400 && status < 500)
        return "client error";
    // Whatever is left ends here, so 599 gives this text, and so does a number outside 100 to 599.
    return "server error";
}

} // namespace Orvex
