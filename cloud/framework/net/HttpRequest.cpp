/*
 * Performs blocking HTTP exchanges with libcurl on behalf of a settings object. Each call sets up
 * a fresh handle, then loops over redirects itself under one deadline, while callbacks collect
 * headers and body into the response and record why they stopped a transfer. Those recorded
 * reasons are turned into exceptions after the transfer fails. The cookie store, the shutdown
 * counter and the CA file path are shared by the whole process; the other settings belong to one
 * request object.
 */
#include "cloud/framework/net/HttpRequest.h"

#include "cloud/framework/lang/Clock.h"
#include "cloud/framework/lang/String.h"
#include "cloud/framework/net/internal/Redirect.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace net
{

namespace
{

// Used when no positive timeout is set; it covers all hops of a request together.
constexpr long DEFAULT_TIMEOUT_MS = 60000;

// The process's cookie store, shared by every request.
class CookieStore
{
public:
    CookieStore()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_share = curl_share_init();
        // Cookies are the one kind of data shared here; connections stay with their own handle.
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(m_share, CURLSHOPT_LOCKFUNC, lock);
        curl_share_setopt(m_share, CURLSHOPT_UNLOCKFUNC, unlock);
        curl_share_setopt(m_share, CURLSHOPT_USERDATA, this);
    }

    CURLSH* share() const { return m_share; }

private:
    static void lock(CURL*, curl_lock_data data, curl_lock_access, void* self)
    {
        // libcurl names the kind of data it wants to lock, and each kind has its own mutex.
        static_cast<CookieStore*>(self)->m_mutexes[data].lock();
    }
    static void unlock(CURL*, curl_lock_data data, void* self)
    {
        static_cast<CookieStore*>(self)->m_mutexes[data].unlock();
    }

    CURLSH* m_share;
    std::mutex m_mutexes[CURL_LOCK_DATA_LAST];
};

// Kept for the whole process: requests on detached threads may outlive main.
CookieStore& cookieStore()
{
    // Initialisation of a local static is thread-safe, so requests racing to be first still build
    // a single store.
    static CookieStore* store = new CookieStore;
    return *store;
}

// Above 0 while a client shuts down: exchanges in flight end, new ones
// fail at once.
std::atomic<int>& shutdownDepth()
{
    // A counter rather than a flag, so that overlapping shutdowns do not end each other's effect.
    static std::atomic<int> depth{0};
    return depth;
}

// Guards caFilePath(), which may be set while another thread starts a request.
std::mutex& caFileLock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}

std::string& caFilePath()
{
    static std::string* path = new std::string;
    return *path;
}

enum RequestType
{
    GET = 0,
    POST = 1,
    DELETE = 2,
};

// State of one exchange, shared with the transfer's callbacks.
struct Exchange
{
    // Not owned; it must outlive the transfer.
    HttpResponse* response;
    HttpRequest::WriteFunction write;
    HttpRequest::ProgressFunction progress;
    // Body bytes of the current response, set back to 0 by each new status line.
    unsigned long downloaded = 0;
    unsigned long long limit = 0;
    // These three flags keep the reason a callback stopped the transfer, since libcurl's own
    // result code does not tell them apart.
    bool aborted = false;
    bool tooLarge = false;
    bool cancelled = false;
    // Of the response being received: a redirect's own body is not the caller's.
    long status = 0;
    bool hasLocation = false;
};

std::string trimLineEnd(const char* data, std::size_t size)
{
    while (size > 0 && (data[size - 1] == '\r' || data[size - 1] == '\n'))
        --size;
    return std::string(data, size);
}

// libcurl calls this for each header line, the status line and the closing blank line included.
// Returning size means the line was accepted.
std::size_t onHeader(char* data, std::size_t, std::size_t size, void* user)
{
    Exchange& exchange = *static_cast<Exchange*>(user);
    const std::string line = trimLineEnd(data, size);
    if (line.compare(0, 5, "HTTP/") == 0)
    {
        // A new response head (after a redirect or an interim answer).
        exchange.response->headers.clear();
        // Only the last response is to reach the caller, so what an earlier hop or interim answer
        // left is dropped.
        exchange.response->body.clear();
        exchange.downloaded = 0;
        const std::size_t space = line.find(' ');
        // "HTTP/1.1 302 Found" gives 302; a status line without a space gives 0.
        exchange.status = space == std::string::npos ? 0 : std::atol(line.c_str() + space + 1);
        exchange.hasLocation = false;
        return size;
    }
    const std::size_t colon = line.find(':');
    // The blank line that ends the head also leaves here.
    if (colon == std::string::npos)
        return size;
    // Header names are case-insensitive, so the comparison is made in lower case.
    if (lang::toLower(line.substr(0, colon)) == "location")
        exchange.hasLocation = true;
    // Spaces and tabs before the value are replaced by a single space; an empty value leaves
    // "name: ".
    const std::size_t valueStart = line.find_first_not_of(" \t", colon + 1);
    exchange.response->headers.push_back(line.substr(0, colon) + ": " +
                                         (valueStart == std::string::npos ? "" : line.substr(valueStart)));
    return size;
}

// Takes one chunk of the body. Any result other than size makes libcurl fail the transfer, and the
// flag set before it tells the caller's thread why.
std::size_t onBody(char* data, std::size_t, std::size_t size, void* user)
{
    Exchange& exchange = *static_cast<Exchange*>(user);
    if (size == 0)
        return 0;
    // Accepted but dropped: it neither counts towards the limit nor reaches the write function.
    if (exchange.hasLocation && internal::isRedirectStatus(exchange.status))
        return size;
    // Subtracting cannot wrap, because downloaded never passes the limit, whereas a sum might.
    // With a limit of 100 and 80 received, a chunk of 20 passes and one of 21 ends the exchange.
    if (size > exchange.limit - exchange.downloaded)
    {
        // Nothing of a body cut short is handed back.
        exchange.tooLarge = true;
        std::string().swap(exchange.response->body);
        return 0;
    }
    exchange.downloaded += size;
    if (exchange.write)
    {
        // The function must take the whole chunk; a smaller count stops the transfer. The response
        // body stays empty when a write function is set.
        if (exchange.write(data, size) != size)
        {
            exchange.aborted = true;
            return 0;
        }
    }
    else
        exchange.response->body.append(data, size);
    if (exchange.progress)
    {
        // The first two arguments both carry the bytes so far and the last two this chunk: after
        // two chunks of 500 the call gets 1000, 1000, 500, 500.
        const double received = static_cast<double>(exchange.downloaded);
        const double chunk = static_cast<double>(size);
        if (!exchange.progress(received, received, chunk, chunk))
        {
            exchange.aborted = true;
            return 0;
        }
    }
    return size;
}

// Called by the transfer about once a second even while nothing arrives.
int onTransferInfo(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    Exchange& exchange = *static_cast<Exchange*>(user);
    if (shutdownDepth().load() == 0)
        return 0;
    // The nonzero result makes libcurl abort; the flag lets the error text name the shutdown.
    exchange.cancelled = true;
    return 1;
}

struct UrlParts
{
    std::string scheme;
    std::string host;
    std::string path;
};

// Splits a URL with libcurl's own parser. One that does not parse leaves every part empty, and the
// path comes without the query.
UrlParts partsOf(const std::string& url)
{
    UrlParts parts;
    CURLU* handle = curl_url();
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK)
    {
        const std::pair<CURLUPart, std::string*> wanted[] = {
            {CURLUPART_SCHEME, &parts.scheme}, {CURLUPART_HOST, &parts.host}, {CURLUPART_PATH, &parts.path}};
        for (const auto& [part, out] : wanted)
        {
            // Text from curl_url_get is allocated by libcurl and must go back through curl_free,
            // which accepts null.
            char* text = nullptr;
            if (curl_url_get(handle, part, &text, 0) == CURLUE_OK)
                *out = text;
            curl_free(text);
        }
    }
    curl_url_cleanup(handle);
    return parts;
}

// The cookie path must be a prefix that ends at a path boundary: "/foo" matches "/foo" and
// "/foo/bar" but not "/foobar".
bool pathMatches(const std::string& requestPath, const std::string& cookiePath)
{
    if (requestPath.compare(0, cookiePath.size(), cookiePath) != 0)
        return false;
    return requestPath.size() == cookiePath.size() || cookiePath.back() == '/' || requestPath[cookiePath.size()] == '/';
}

// The stored cookies that apply to `url`, one tab-separated line each.
std::vector<std::string> cookiesFor(CURL* curl, const std::string& url)
{
    std::vector<std::string> lines;
    curl_slist* list = nullptr;
    // The list holds every cookie the handle knows, for all sites, so the loop below has to filter
    // it.
    if (curl_easy_getinfo(curl, CURLINFO_COOKIELIST, &list) != CURLE_OK)
        return lines;
    const UrlParts target = partsOf(url);
    const std::time_t now = std::time(nullptr);
    for (curl_slist* item = list; item; item = item->next)
    {
        // domain, tail match, path, secure, expiry, name, value
        std::vector<std::string> fields = lang::split(item->data, "\t");
        // split keeps empty fields, so a cookie with an empty value still has seven.
        if (fields.size() < 7)
            continue;
        std::string domain = fields[0];
        // The cookie file format marks HttpOnly cookies with this prefix on the domain; it has to
        // go before domains are compared.
        const std::string httpOnly = "#HttpOnly_";
        if (domain.compare(0, httpOnly.size(), httpOnly) == 0)
            domain.erase(0, httpOnly.size());
        const std::string bare = !domain.empty() && domain[0] == '.' ? domain.substr(1) : domain;
        // A tail match needs a dot before the domain: for "b.c" the host "a.b.c" matches, while
        // "ab.c" does not.
        const bool domainMatch = target.host == bare || (fields[1] == "TRUE" && target.host.size() > bare.size() &&
                                                         target.host.compare(target.host.size() - bare.size() - 1,
                                                                             std::string::npos, "." + bare) == 0);
        // 0 marks a session cookie, which never counts as expired and gets an empty expiry field.
        const long long expiry = std::atoll(fields[4].c_str());
        if (!domainMatch || !pathMatches(target.path.empty() ? "/" : target.path, fields[2]) ||
            (fields[3] == "TRUE" && target.scheme != "https") || (expiry != 0 && expiry < now))
            continue;
        std::string expiryText;
        if (expiry != 0)
            lang::stringPrintf(expiryText, "%.0f", static_cast<double>(expiry));
        lines.push_back(domain + "\tTRUE\t" + fields[2] + "\t" + fields[3] + "\t" + expiryText + "\t" + fields[5] +
                        "\t" + fields[6]);
    }
    curl_slist_free_all(list);
    return lines;
}

} // namespace

// Holds the settings and runs the exchanges. Settings stay in place between calls, so one object
// can send several requests alike.
class HttpRequest::Impl : public lang::Object
{
public:
    HttpResponse executeRequest(const std::string& url, RequestType type, const std::string& body)
    {
        const lang::ExchangeHold inFlight;
        HttpResponse response;
        executeRequestSynchronously(url, type, body, response);
        // A 200 that brought neither a header nor a body is treated as a failed exchange.
        if (response.status == 200 && response.body.empty() && response.headers.empty())
            throw HttpRequestException(lang::Format("HTTP response with status 200-OK but no headers and no body"));
        return response;
    }

    // Redirects are followed here, not by the transfer, so that each hop can
    // be checked: no https to http, a bounded number of hops, and the
    // caller's headers only for the origin they were given for.
    void executeRequestSynchronously(const std::string& url, RequestType type, const std::string& body,
                                     HttpResponse& response)
    {
        // Comes before curl_easy_init because the store's constructor does libcurl's global
        // initialisation. It is needed even when cookies are off.
        CURLSH* share = cookieStore().share();
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
        if (!curl)
            throw HttpRequestException(lang::Format("Unable to create a URL Connection"));
        CURL* handle = curl.get();
        // Stops a request begun during a shutdown; one already in transfer is ended by
        // onTransferInfo.
        if (shutdownDepth().load() > 0)
            throw HttpRequestException(lang::Format("The HTTP exchange was ended by the client's shutdown"));
        Exchange exchange{&response, write, progress};
        // A limit of 0 means none was set, and the default then depends on whether the body is
        // streamed to a write function or kept in memory.
        exchange.limit = bodyLimit != 0 ? bodyLimit
                         : write        ? HttpRequest::DEFAULT_DOWNLOAD_LIMIT
                                        : HttpRequest::DEFAULT_ANSWER_LIMIT;
        char error[CURL_ERROR_SIZE] = {};

        // Keeps libcurl from using signals for timeouts, which would not suit a process with
        // several threads.
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
        // Other schemes libcurl may support, such as file, are refused.
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
        // This checks the certificate chain and the next option the host name; either one alone
        // would accept a wrong server.
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
        const std::string trusted = HttpRequest::caFile();
        if (!trusted.empty())
        {
            curl_easy_setopt(handle, CURLOPT_CAINFO, trusted.c_str());
            // Clears the default certificate directory, so that it adds no authorities to those in
            // the chosen file.
            curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
        }
        if (cookies)
        {
            curl_easy_setopt(handle, CURLOPT_SHARE, share);
            curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "");
        }
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, &exchange);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &exchange);
        // Progress calls are off by default, and without them onTransferInfo would not run and a
        // shutdown could not end the transfer.
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, onTransferInfo);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &exchange);
        // A declared length beyond the limit ends the exchange before the body.
        curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(exchange.limit));

        // libcurl keeps only a pointer to the list, so it has to live through every hop.
        std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(nullptr, curl_slist_free_all);
        for (const auto& [name, value] : headers)
        {
            // "name;" sends a header with an empty value.
            const std::string line = value.empty() ? name + ";" : name + ":" + value;
            // The old head is released before the append, because reset would otherwise free the
            // list that the new head is part of.
            headerList.reset(curl_slist_append(headerList.release(), line.c_str()));
        }

        // One deadline for the whole chain: with 60000 ms and a first hop of 20000 ms, the next
        // hop gets about 40000.
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(timeout > 0 ? static_cast<long>(timeout) : DEFAULT_TIMEOUT_MS);
        std::string current = url;
        bool ownHeaders = true;
        for (int followed = 0;; ++followed)
        {
            const long remaining = static_cast<long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                    .count());
            // Must not reach libcurl, where a timeout of 0 means no limit at all.
            if (remaining <= 0)
                throw HttpRequestException(lang::Format("HTTP request did timeout"));
            curl_easy_setopt(handle, CURLOPT_URL, current.c_str());
            curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, remaining);
            if (type == POST)
            {
                curl_easy_setopt(handle, CURLOPT_POST, 1L);
                // libcurl does not copy these bytes; the caller's body stays alive through the
                // loop. The explicit size below lets it contain zero bytes.
                curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
                curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            }
            else
            {
                // Also undoes the POST setup of an earlier hop. Null for the custom method brings
                // back the plain GET.
                curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
                curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, type == DELETE ? "DELETE" : nullptr);
            }
            // Null takes the caller's headers off the handle for a hop to another origin.
            curl_easy_setopt(handle, CURLOPT_HTTPHEADER, ownHeaders ? headerList.get() : nullptr);

            const CURLcode result = curl_easy_perform(handle);
            if (result != CURLE_OK)
            {
                response.status = 0;
                // The limit can be hit in two ways: onBody counted too many bytes, or the server
                // declared too great a length.
                if (exchange.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
                {
                    std::string().swap(response.body);
                    throw HttpRequestException(
                        lang::Format("The response body is larger than {0} bytes", std::to_string(exchange.limit)));
                }
                // The flags come first because libcurl's text for a stopped callback is generic.
                // Its detailed message is preferred to the general one for the code, but may be
                // empty.
                const char* message = exchange.cancelled ? "The HTTP exchange was ended by the client's shutdown"
                                      : exchange.aborted ? "Operation was aborted by a call-back function"
                                      : result == CURLE_OPERATION_TIMEDOUT ? "HTTP request did timeout"
                                      : error[0]                           ? error
                                                                           : curl_easy_strerror(result);
                // The platform's text is an argument, never a template.
                throw HttpRequestException(lang::Format("{0}", message));
            }
            long status = 0;
            curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
            char* location = nullptr;
            // With following switched off, libcurl still works out the absolute address it would
            // go to, or null when there is none.
            curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location);
            if (!internal::isRedirectStatus(status) || location == nullptr)
                break;
            // Copied because the string belongs to the handle and may not survive the next
            // transfer.
            const std::string target = location;
            // The hop is judged against the address just requested, not the first one, along with
            // the number of redirects already followed.
            const internal::RedirectCheck check = internal::checkRedirect(current, target, followed);
            if (!check.error.empty())
            {
                response.status = 0;
                throw HttpRequestException(lang::Format("{0}", check.error));
            }
            // Once lost, the caller's headers stay off, even if a later hop returns to the first
            // origin.
            ownHeaders = ownHeaders && check.sameOrigin;
            // As browsers do: 303 always, and 301 or 302 after a POST, continue with GET.
            if (status == 303 || (type == POST && (status == 301 || status == 302)))
                type = GET;
            // Where type was not changed, the next hop repeats the method, and a POST sends its
            // body again.
            current = target;
        }

        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        char* finalUrl = nullptr;
        curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &finalUrl);
        // The address of the last hop, which may differ from the one asked for; the cookies are
        // chosen for it.
        response.url = finalUrl ? finalUrl : current;
        response.cookies = cookiesFor(handle, response.url);
        if (response.status == 0)
            throw HttpRequestException(lang::Format("The HTTP connection failed"));
    }

    void setHeader(const std::string& line)
    {
        const std::size_t colon = line.find(':');
        // A line break would let the value smuggle in further header lines.
        if (colon == std::string::npos || line.find_first_of("\r\n") != std::string::npos)
            throw HttpRequestException(lang::Format("Malformed header {0}", line));
        // The lower-case key makes a header set again in other case replace the first. "X-A: 1" is
        // kept as "x-a" with " 1" and sent as "x-a: 1".
        headers[lang::toLower(line.substr(0, colon))] = line.substr(colon + 1);
    }

    // In milliseconds; 0 or less selects the default.
    float timeout = 0.0f;
    bool cookies = true;
    unsigned long long bodyLimit = 0;
    std::map<std::string, std::string> headers;
    ProgressFunction progress;
    WriteFunction write;
};

HttpRequest::HttpRequest() : m_impl(new Impl)
{
}

HttpRequest::~HttpRequest() = default;

HttpResponse HttpRequest::get(const std::string& url)
{
    return m_impl->executeRequest(url, GET, std::string());
}

HttpResponse HttpRequest::post(const std::string& url, const std::string& body)
{
    return m_impl->executeRequest(url, POST, body);
}

HttpResponse HttpRequest::del(const std::string& url)
{
    return m_impl->executeRequest(url, DELETE, std::string());
}

void HttpRequest::setCookiesEnabled(bool enabled)
{
    m_impl->cookies = enabled;
}

void HttpRequest::setTimeout(int milliseconds)
{
    // Applies to a whole request with its redirects, not to each hop.
    m_impl->timeout = static_cast<float>(milliseconds);
}

void HttpRequest::setHeader(const std::string& line)
{
    m_impl->setHeader(line);
}

void HttpRequest::setProgressFunction(ProgressFunction function)
{
    // An empty function turns progress reports off again.
    m_impl->progress = std::move(function);
}

void HttpRequest::setWriteFunction(WriteFunction function)
{
    m_impl->write = std::move(function);
}

void HttpRequest::setBodyLimit(unsigned long long bytes)
{
    // 0 goes back to the default limits.
    m_impl->bodyLimit = bytes;
}

HttpRequest::ShutdownScope::ShutdownScope()
{
    // Affects every request in the process, not just those of one client, until the matching
    // destructor runs.
    shutdownDepth().fetch_add(1);
}

HttpRequest::ShutdownScope::~ShutdownScope()
{
    shutdownDepth().fetch_sub(1);
}

void HttpRequest::setCAFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(caFileLock());
    // Takes effect with the next request, since a running one has already read the path.
    caFilePath() = path;
}

std::string HttpRequest::caFile()
{
    std::lock_guard<std::mutex> lock(caFileLock());
    // The copy is made while the lock is held, so a later change cannot touch the caller's string.
    return caFilePath();
}

} // namespace net
