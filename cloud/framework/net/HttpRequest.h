#pragma once

#include "cloud/framework/lang/Object.h"
#include "cloud/framework/net/HttpRequestException.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace net
{

struct HttpResponse
{
    int status = 0;
    std::string body; // empty when a write function took the data
    std::string url;  // after redirects
    // "Name: value", one line per header field of the final response.
    std::vector<std::string> headers;
    // Tab-separated cookie lines (domain, "TRUE", path, secure, expiry,
    // name, value) of the stored cookies that apply to the response URL.
    std::vector<std::string> cookies;
};

// Blocking HTTP(S) client. Every status the server answers, 4xx and 5xx
// included, comes back as a response; failures of the exchange throw
// HttpRequestException. Peers' certificates and host names are always
// verified. Cookies are kept per process and sent back where they apply.
class HttpRequest : public lang::Object
{
public:
    // Called with each chunk of the body; the body is delivered to it
    // instead of the response. Returning less than the chunk's size aborts.
    using WriteFunction = std::function<unsigned long(const char* data, unsigned long size)>;
    // Called after each chunk with (received, received, chunk, chunk);
    // returning false aborts.
    using ProgressFunction = std::function<bool(double, double, double, double)>;

    HttpRequest();
    ~HttpRequest() override;

    HttpResponse get(const std::string& url);
    HttpResponse post(const std::string& url, const std::string& body);
    HttpResponse del(const std::string& url);

    // Off: the exchange neither sends nor keeps cookies (calls to outside
    // parties that must not learn the process's sessions).
    void setCookiesEnabled(bool enabled);
    // One limit for the whole exchange; 0 keeps the default of 60 seconds.
    void setTimeout(int milliseconds);
    // "Name: value"; the name is stored lower-cased and replaces an earlier
    // value of that name. Throws "Malformed header {0}" without a ':' or
    // with a line break in the line.
    void setHeader(const std::string& line);
    void setProgressFunction(ProgressFunction function);
    void setWriteFunction(WriteFunction function);
    // The most body bytes one exchange accepts before it ends with an error;
    // 0 keeps the default: DEFAULT_ANSWER_LIMIT for a body kept in the
    // response, DEFAULT_DOWNLOAD_LIMIT for one given to a write function.
    void setBodyLimit(unsigned long long bytes);

    // The PEM file whose certificates are the only trusted roots of every
    // exchange started afterwards, in the whole process (a private cloud's
    // own authority); "" goes back to the system's roots. Verification
    // itself is never turned off.
    static void setCAFile(const std::string& path);
    // While one lives, every exchange of the process in flight ends within
    // about a second and every new one fails at once, each with an error: a
    // client shutting down must not wait out a stalled server's time-outs.
    // Exchanges begun after the last one went run as usual.
    class ShutdownScope
    {
    public:
        ShutdownScope();
        ~ShutdownScope();
        ShutdownScope(const ShutdownScope&) = delete;
        ShutdownScope& operator=(const ShutdownScope&) = delete;
    };
    static std::string caFile();

    static constexpr unsigned long long DEFAULT_ANSWER_LIMIT = 16ull << 20;
    static constexpr unsigned long long DEFAULT_DOWNLOAD_LIMIT = 256ull << 20;

    class Impl;

private:
    lang::Ptr<Impl> m_impl;
};

// "404 Not Found" and the like; "Unidentified HttpStatusCode" for codes
// without a text.
const char* getHttpStatusText(int code);

} // namespace net
