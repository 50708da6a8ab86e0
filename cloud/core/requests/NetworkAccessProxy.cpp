#include "cloud/core/requests/NetworkAccessProxy.h"

#include "cloud/core/requests/CloudServiceException.h"

namespace tmv
{

namespace
{

enum MethodKind
{
    METHOD_GET = 0,
    METHOD_POST = 1,
    METHOD_POST_SECOND_FORM = 2,
    METHOD_DELETE = 3,
};

const char ACCESS_TOKEN_HEADER[] = "X-Access-Token";

// Hands each header line to the HTTP request.
struct HeaderCollector
{
    net::HttpRequest& request;

    void operator()(const std::string& line) const
    {
        try
        {
            request.setHeader(line);
        }
        catch (const net::HttpRequestException&)
        {
            // The HTTP layer quotes the whole line; a token must not reach
            // an exception text.
            if (line.compare(0, sizeof ACCESS_TOKEN_HEADER - 1, ACCESS_TOKEN_HEADER) == 0)
                throw net::HttpRequestException(lang::Format("Malformed header {0}", "X-Access-Token: (hidden)"));
            throw;
        }
    }
};

void prepare(net::HttpRequest& request, const HeaderSet& headers, int timeout)
{
    if (timeout >= 1)
        request.setTimeout(timeout);
    HeaderCollector collect{request};
    for (const std::string& line : headers)
        collect(line);
}

net::HttpResponse executeRequest(NetworkAccessProxy& proxy, MethodKind kind, const Request& request,
                                 const ProgressCallback& progress, const DataCallback& data)
{
    try
    {
        const int timeout = request.getTimeout();
        const std::string url = request.getUrl();
        const HeaderSet& headers = request.getHeaders();
        switch (kind)
        {
        case METHOD_GET:
            if (progress || data)
                return proxy.get(url, headers, timeout, progress, data);
            return proxy.get(url, headers, timeout);
        case METHOD_POST:
        case METHOD_POST_SECOND_FORM:
            return proxy.post(url, request.getBody(), headers, timeout);
        case METHOD_DELETE:
            return proxy.del(url, headers, timeout);
        }
        throw CloudServiceException("Unknown exception");
    }
    catch (const net::HttpRequestException& e)
    {
        throw CloudServiceException(std::string("HTTP Exception: ") + e.what(), -1);
    }
    catch (const std::exception& e)
    {
        throw CloudServiceException(std::string("Standard exception: ") + e.what(), -1);
    }
    catch (...)
    {
        throw CloudServiceException("Unknown exception", -1);
    }
}

MethodKind postKind(int secondForm)
{
    return secondForm == 1 ? METHOD_POST_SECOND_FORM : METHOD_POST;
}

net::HttpResponse executeAuthorized(NetworkAccessProxy& proxy, Identity& identity, const HalveryRequest& request,
                                    Identity::AccessTokenRetrievalMode mode, MethodKind kind)
{
    const Request built = request.buildRequest(identity);
    net::HttpResponse response = executeRequest(proxy, kind, authorizeRequest(identity, built, mode), {}, {});
    if (response.status == 401)
    {
        identity.resetAccessToken();
        identity.fetchTokens();
        // From `built`, so only the new token line is present.
        response = executeRequest(proxy, kind, authorizeRequest(identity, built, mode), {}, {});
    }
    checkResponseStatus(response);
    return response;
}

} // namespace

net::HttpResponse CloudNetworkAccessProxy::get(const std::string& url, const HeaderSet& headers, int timeout)
{
    return get(url, headers, timeout, {}, {});
}

net::HttpResponse CloudNetworkAccessProxy::get(const std::string& url, const HeaderSet& headers, int timeout,
                                               const ProgressCallback& progress, const DataCallback& data)
{
    net::HttpRequest request;
    prepare(request, headers, timeout);
    if (progress)
        request.setProgressFunction(progress);
    if (data)
        request.setWriteFunction(data);
    return request.get(url);
}

net::HttpResponse CloudNetworkAccessProxy::post(const std::string& url, const std::string& body,
                                                const HeaderSet& headers, int timeout)
{
    net::HttpRequest request;
    prepare(request, headers, timeout);
    return request.post(url, body);
}

net::HttpResponse CloudNetworkAccessProxy::del(const std::string& url, const HeaderSet& headers, int timeout)
{
    net::HttpRequest request;
    prepare(request, headers, timeout);
    return request.del(url);
}

CloudNetworkAccessProxy& CloudNetworkAccessProxy::getInstance()
{
    static CloudNetworkAccessProxy* instance = new CloudNetworkAccessProxy;
    return *instance;
}

net::HttpResponse executeGet(NetworkAccessProxy& proxy, const Request& request, const ProgressCallback& progress,
                             const DataCallback& data)
{
    return executeRequest(proxy, METHOD_GET, request, progress, data);
}

net::HttpResponse executeSend(NetworkAccessProxy& proxy, const Request& request, int secondForm)
{
    return executeRequest(proxy, postKind(secondForm), request, {}, {});
}

net::HttpResponse executeDelete(NetworkAccessProxy& proxy, const Request& request)
{
    return executeRequest(proxy, METHOD_DELETE, request, {}, {});
}

net::HttpResponse executeAuthorizedGet(NetworkAccessProxy& proxy, Identity& identity, const HalveryRequest& request,
                                       Identity::AccessTokenRetrievalMode mode)
{
    return executeAuthorized(proxy, identity, request, mode, METHOD_GET);
}

net::HttpResponse executeAuthorizedSend(NetworkAccessProxy& proxy, Identity& identity, const HalveryRequest& request,
                                        Identity::AccessTokenRetrievalMode mode, int secondForm)
{
    return executeAuthorized(proxy, identity, request, mode, postKind(secondForm));
}

net::HttpResponse executeAuthorizedDelete(NetworkAccessProxy& proxy, Identity& identity, const HalveryRequest& request,
                                          Identity::AccessTokenRetrievalMode mode)
{
    return executeAuthorized(proxy, identity, request, mode, METHOD_DELETE);
}

Request authorizeRequest(Identity& identity, const Request& request, Identity::AccessTokenRetrievalMode mode)
{
    Request authorized(request);
    authorized.addHeader(std::string(ACCESS_TOKEN_HEADER) + ": " + identity.getAccessToken(mode));
    authorized.addHeader("Norvash-Tfx: " + identity.getSegment());
    return authorized;
}

void checkResponseStatus(const net::HttpResponse& response)
{
    if (static_cast<unsigned>(response.status - 200) >= 100u)
        throw CloudServiceException(response.body, response.status);
}

} // namespace tmv
