/*
 * Fetches addresses that an ad names. The fetch throws on failure and returns the body, while the
 * tracking call wraps it and turns the outcome into a bool. Only the tracking call checks the kind
 * of address, so another caller of the fetch has to check an ad's address itself.
 */
#include "cloud/ads/ThirdPartyTracking.h"

#include "cloud/ads/AdRequester.h"
#include "cloud/ads/AdsUtils.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/net/HttpRequest.h"

#include <exception>

namespace tmv::ads
{

namespace
{

const char* const TAG = "Ads/Manager";

} // namespace

std::string getOutsideAddress(const std::string& url)
{
    lang::Ptr<net::HttpRequest> request = new net::HttpRequest;
    request->setCookiesEnabled(false);
    const std::string userAgent = AdRequester::getUserAgentHeader();
    if (!userAgent.empty())
        request->setHeader(userAgent);
    const net::HttpResponse response = request->get(url);
    // A 204 with an empty body passes, while a 304 throws and carries 304 as its code.
    if (response.status < 200 || response.status > 299)
        throw tmv::CloudServiceException(net::getHttpStatusText(response.status), response.status);
    return response.body;
}

bool sendThirdPartyTracking(const std::string& url)
{
    if (!isWebAddress(url))
    {
        LANG_LOG(TAG, lang::log::WARNING, "%s", "Refused a 3rd party tracking address that is not http(s)");
        return false;
    }
    try
    {
        // The body is dropped; not throwing is what counts as sent.
        getOutsideAddress(url);
        return true;
    }
    catch (const std::exception& e)
    {
        LANG_LOG(TAG, lang::log::ERROR, "Failed to send 3rd party tracking event: %s. URI: %s", e.what(),
                 url.c_str());
        return false;
    }
}

} // namespace tmv::ads
