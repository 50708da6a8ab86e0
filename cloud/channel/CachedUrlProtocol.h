#pragma once

// An optional disk cache of the channel's HTTPS GET answers, off unless
// registered. An answer is kept when the server allows long caching
// (Cache-Control max-age of at least seven days) and was not redirected;
// a kept answer is served again for the same absolute URL without a
// network request, whatever its age. Answers to URLs that carry an access
// token are never kept. One file per URL in the cache folder, named by the
// MD5 of the URL in hexadecimal, so no URL text reaches a path. Log lines
// name scheme, host and path only.

#include "cloud/framework/net/HttpRequest.h"

#include <functional>
#include <string>

namespace channel
{

// Turns the process-wide cache of the channel's HTTP path on or off.
void registerCachedUrlProtocol(bool enable);
bool isCachedUrlProtocolRegistered();

// The configuration's switch, set at start before the channel is made:
// whether the channel's initialisation registers the cache (it never
// unregisters it). Off unless set: this platform has no system so old
// that its own URL loading keeps nothing.
void setCachedUrlProtocolSwitch(bool on);
bool cachedUrlProtocolSwitch();

// A GET of the channel's HTTP path: through the cache when it is
// registered, straight to the network otherwise.
net::HttpResponse channelHttpGet(const std::string& url);

class CachedUrlProtocol
{
public:
    using Fetch = std::function<net::HttpResponse(const std::string& url)>;

    // `fetch` empty: a plain net::HttpRequest GET.
    explicit CachedUrlProtocol(const std::string& folder, Fetch fetch = Fetch());

    // HTTPS, GET, and no access token in the URL.
    static bool canHandle(const std::string& method, const std::string& url);
    // The number after "max-age=" up to the first ","; 0 when none.
    static long maxAge(const std::string& cacheControl);
    static constexpr long MIN_MAX_AGE = 604800; // seven days
    std::string cachePath(const std::string& url) const;

    // Served from disk when a readable record exists; otherwise fetched and
    // kept when allowed. Network failures throw as net::HttpRequest does.
    net::HttpResponse load(const std::string& url);
    bool lastServedFromCache() const { return m_fromCache; }

private:
    bool read(const std::string& path, net::HttpResponse& response) const;
    void write(const std::string& path, const net::HttpResponse& response) const;

    std::string m_folder;
    Fetch m_fetch;
    bool m_fromCache = false;
};

} // namespace channel
