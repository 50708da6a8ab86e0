/*
 * Turns a numeric HTTP status into its display text with a binary search over a constant table;
 * nothing is allocated and no state changes.
 */
#include "cloud/framework/net/HttpRequest.h"

#include <algorithm>
#include <iterator>

namespace net
{

namespace
{

struct StatusText
{
    int code;
    const char* text;
};

// Must stay in ascending order of code, because the lookup is a binary search; an entry out of
// place could make itself or its neighbours unfindable.
const StatusText STATUS_TEXTS[] = {
    {100, "100 Continue"},
    {101, "101 Switching Protocols"},
    {200, "200 OK"},
    {201, "201 Created"},
    {202, "202 Accepted"},
    {203, "203 Non-Authoritative Information"},
    {204, "204 No Content"},
    {205, "205 Reset Content"},
    {206, "206 Partial Content"},
    {300, "300 Multiple Choices"},
    {301, "301 Moved Permanently"},
    {302, "302 Found"},
    {303, "303 See Other"},
    {304, "304 Not Modified"},
    {305, "305 Use Proxy"},
    {307, "307 Temporary Redirect"},
    {400, "400 Bad Request"},
    {401, "401 Unauthorized"},
    {402, "402 Payment Required"},
    {403, "403 Forbidden"},
    {404, "404 Not Found"},
    {405, "405 Method Not Allowed"},
    {406, "406 Not Acceptable"},
    {407, "407 Proxy Authentication Required"},
    {408, "408 Request Timeout"},
    {409, "409 Conflict"},
    {410, "410 Gone"},
    {411, "411 Length Required"},
    {412, "412 Precondition Failed"},
    {413, "413 Request Entity Too Large"},
    {414, "414 Request-URI Too Long"},
    {415, "415 Unsupported Media Type"},
    {416, "416 Requested Range Not Satisfiable"},
    {417, "417 Expectation Failed"},
    {500, "500 Internal Server Error"},
    {501, "501 Not Implemented"},
    {502, "502 Bad Gateway"},
    {503, "503 Service Unavailable"},
    {504, "504 Gateway Timeout"},
    {505, "505 HTTP Version Not Supported"},
};

} // namespace

const char* getHttpStatusText(int code)
{
    // Finds the first entry whose code is not below the one asked for. That may be a larger code
    // or the end of the table, hence both tests below: 306 lands on 307 and 599 on the end, and
    // both get the fallback text.
    const auto found = std::lower_bound(std::begin(STATUS_TEXTS), std::end(STATUS_TEXTS), code,
                                        [](const StatusText& entry, int value) { return entry.code < value; });
    // The returned pointer refers to a string literal, so callers may keep it and must not free
    // it.
    return found != std::end(STATUS_TEXTS) && found->code == code ? found->text : "Unidentified HttpStatusCode";
}

} // namespace net
