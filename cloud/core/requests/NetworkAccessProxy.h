#pragma once

// All cloud HTTP traffic goes through one process-wide proxy. The plain
// operations send a Request and return the answer with any status; every
// failure of the exchange itself (no connection, time-out, bad certificate,
// malformed header line) becomes CloudServiceException with code -1. The
// authorised operations add the token header lines, fetch new tokens once
// after a 401 and throw CloudServiceException with the status for any final
// answer outside 200-299. Every operation blocks its (worker) thread.

#include "cloud/core/identity/Identity.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/Request.h"
#include "cloud/framework/net/HttpRequest.h"

#include <string>

namespace tmv
{

// Progress figures and body chunks of a download; a callback is set when
// it is not empty.
using ProgressCallback = net::HttpRequest::ProgressFunction;
using DataCallback = net::HttpRequest::WriteFunction;

// The transport under the proxy functions; tests put a recording one in.
class NetworkAccessProxy
{
public:
    virtual ~NetworkAccessProxy() = default;
    virtual net::HttpResponse get(const std::string& url, const HeaderSet& headers, int timeout) = 0;
    virtual net::HttpResponse get(const std::string& url, const HeaderSet& headers, int timeout,
                                  const ProgressCallback& progress, const DataCallback& data) = 0;
    virtual net::HttpResponse post(const std::string& url, const std::string& body, const HeaderSet& headers,
                                   int timeout) = 0;
    virtual net::HttpResponse del(const std::string& url, const HeaderSet& headers, int timeout) = 0;
};

// The proxy over net::HttpRequest (TLS peers always verified).
class CloudNetworkAccessProxy : public NetworkAccessProxy
{
public:
    net::HttpResponse get(const std::string& url, const HeaderSet& headers, int timeout) override;
    net::HttpResponse get(const std::string& url, const HeaderSet& headers, int timeout,
                          const ProgressCallback& progress, const DataCallback& data) override;
    net::HttpResponse post(const std::string& url, const std::string& body, const HeaderSet& headers,
                           int timeout) override;
    net::HttpResponse del(const std::string& url, const HeaderSet& headers, int timeout) override;

    // Lives until process exit; detached workers may still use it then.
    static CloudNetworkAccessProxy& getInstance();
};

// Unauthorised sends: no token lines, no status check.
net::HttpResponse executeGet(NetworkAccessProxy& proxy, const Request& request, const ProgressCallback& progress = {},
                             const DataCallback& data = {});
// secondForm 1 marks the server logger's uploads; both forms send the same.
net::HttpResponse executeSend(NetworkAccessProxy& proxy, const Request& request, int secondForm = 0);
net::HttpResponse executeDelete(NetworkAccessProxy& proxy, const Request& request);

// Authorised sends on behalf of an identity: a 2xx answer or an exception.
net::HttpResponse executeAuthorizedGet(NetworkAccessProxy& proxy, Identity& identity, const HalveryRequest& request,
                                       Identity::AccessTokenRetrievalMode mode);
net::HttpResponse executeAuthorizedSend(NetworkAccessProxy& proxy, Identity& identity, const HalveryRequest& request,
                                        Identity::AccessTokenRetrievalMode mode, int secondForm = 0);
net::HttpResponse executeAuthorizedDelete(NetworkAccessProxy& proxy, Identity& identity, const HalveryRequest& request,
                                          Identity::AccessTokenRetrievalMode mode);

// A copy with "X-Access-Token: <token>" and "Norvash-Tfx: <segment>" added,
// also when either is empty.
Request authorizeRequest(Identity& identity, const Request& request, Identity::AccessTokenRetrievalMode mode);
// Throws CloudServiceException (body, status) unless 200 <= status <= 299.
void checkResponseStatus(const net::HttpResponse& response);

} // namespace tmv
