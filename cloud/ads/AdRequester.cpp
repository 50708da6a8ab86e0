/*
 * Runs one placement's requests to the ads cloud and turns their outcomes into posted events.
 * fetch() moves the state to Loading, sends the form, then ends in moveTo() with the answer's
 * fields or in failFetch() with none. sendTrackingEvent() leaves the state alone and posts a
 * result of its own. The mutex guards the state, the tracking values and the last failure told,
 * and is not held while a request is on its way. The user-agent line is shared by all requesters
 * and has a separate lock.
 */
#include "cloud/ads/AdRequester.h"

#include "cloud/ads/AdsRequest.h"
#include "cloud/ads/AdsUtils.h"
#include "cloud/ads/internal/ProcessState.h"
#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/lang/String.h"
#include "cloud/framework/pf/DeviceID.h"
#include "cloud/framework/util/JSON.h"

#include <exception>
#include <mutex>

namespace tmv::ads
{

namespace
{

const char* const TAG = "Ads/Ad";

// Written once by the first requester (main thread), read afterwards.
std::string& userAgentLine()
{
    // Allocated and never freed, so no destructor runs at exit while another thread may still read
    // the line.
    static auto* line = new std::string;
    return *line;
}

std::mutex& userAgentLock()
{
    static std::mutex lock;
    return lock;
}

// Lets exceptions through; both callers run it inside a try block and turn a throw into a failed
// state or result.
net::HttpResponse send(Config& config, const std::string& path, const tmv::ParameterList& fields)
{
    AdsRequest request(path);
    request.setBody(tmv::FormDataBody(fields));
    AdRequester::addUserAgentHeader(request);
    return tmv::executeAuthorizedSend(tmv::CloudNetworkAccessProxy::getInstance(), *config.getIdentity(), request,
                                      tmv::Identity::AllowDeviceToken);
}

// What makes two failures the same for the log: an unreachable cloud is one
// failure whatever the transport says this time (its texts carry timings).
std::string failureKind(const std::exception& error)
{
    // Code -1 gives "unreachable" and 503 gives "status 503". Any other exception is compared by
    // its full text.
    if (const auto* service = dynamic_cast<const tmv::CloudServiceException*>(&error))
        return service->getCode() == -1 ? "unreachable" : "status " + lang::toString(service->getCode());
    return error.what();
}

} // namespace

// With the line empty, the next requester made fills it again.
void internal::resetUserAgentLine()
{
    std::lock_guard<std::mutex> lock(userAgentLock());
    userAgentLine().clear();
}

AdParams readAdAnswer(const std::string& body)
{
    util::JSON answer;
    answer.parse(body);
    AdParams params;
    // A JSON true and the string "true" both become "true", so readers of the map can compare text
    // without knowing how the cloud typed the value.
    for (const auto& [key, value] : answer.getObject())
        params[key] = value.isString() ? value.getString() : value.toString(false);
    return params;
}

std::string readVoucherId(const std::string& body)
{
    if (body == "OK")
        return {};
    // Text that does not parse only means there is no voucher. Letting the exception out would
    // make sendTrackingEvent report a delivered event as failed.
    try
    {
        util::JSON answer;
        answer.parse(body);
        if (answer.isObject() && answer.hasObject("voucher") && answer.getValue("voucher").hasKey("id"))
            return answer.getValue("voucher").getString("id");
    }
    catch (const util::JSON::JSONException&)
    {
    }
    return {};
}

AdRequester::AdRequester(const std::string& placement, Config* config) : m_placement(placement), m_config(config)
{
    std::lock_guard<std::mutex> lock(userAgentLock());
    if (userAgentLine().empty())
        userAgentLine() = "User-Agent: " + getUserAgent();
}

std::string AdRequester::getUserAgentHeader()
{
    std::lock_guard<std::mutex> lock(userAgentLock());
    return userAgentLine();
}

void AdRequester::addUserAgentHeader(tmv::HalveryRequest& request)
{
    const std::string line = getUserAgentHeader();
    if (!line.empty())
        request.addHeader(line);
}

AdRequester::State AdRequester::getState()
{
    std::lock_guard<lang::Mutex> lock(m_mutex);
    return m_state;
}

void AdRequester::setTrackingParams(const AdParams& params)
{
    std::lock_guard<lang::Mutex> lock(m_mutex);
    m_trackingParams = params;
}

// Posting under the lock keeps the events in the order of the state changes. Moving to the current
// state posts nothing.
void AdRequester::moveTo(State state, const AdParams& answer)
{
    std::lock_guard<lang::Mutex> lock(m_mutex);
    if (state == m_state)
        return;
    m_state = state;
    lang::event::post(stateChanged, m_placement, state, answer);
}

void AdRequester::failFetch(const std::exception& error)
{
    bool again = false;
    {
        // Two unreachable errors in a row are logged once; a status 503 after them is logged
        // again. The block ends before moveTo, which takes the same mutex itself.
        std::lock_guard<lang::Mutex> lock(m_mutex);
        const std::string kind = failureKind(error);
        again = m_toldFailure == kind;
        m_toldFailure = kind;
    }
    // A refresh that fails as the last one did tells nothing new.
    if (!again)
        LANG_LOG(TAG, lang::log::ERROR, "%s failed: %s", m_placement.c_str(), error.what());
    moveTo(Failed, {});
}

void AdRequester::fetch(int width, int height, bool usePassback)
{
    {
        std::lock_guard<lang::Mutex> lock(m_mutex);
        // Test and change share one lock, so of two fetches started together only one goes on. The
        // passback strings below are used by fetch alone and rely on this, as they are handled
        // without the lock.
        if (m_state == Loading)
            return;
        m_state = Loading;
        lang::event::post(stateChanged, m_placement, Loading, AdParams());
    }
    std::string body;
    try
    {
        m_config->mergeDeviceInfo();
        tmv::ParameterList fields = m_config->getParameters(m_placement);
        addFormParameter(fields, "ctx", m_placement);
        // With usePassback the value from the last answer replaces the one in use, even when it is
        // empty, which drops "pi". Without it the value in use is sent again: after a fetch sent
        // "a", a plain refresh sends "a" too.
        if (usePassback)
        {
            m_passbackInUse = m_pendingPassback;
            m_pendingPassback.clear();
        }
        if (!m_passbackInUse.empty())
            addFormParameter(fields, "pi", m_passbackInUse);
        if (width > 0 && height > 0)
        {
            addFormParameter(fields, "vw", lang::toString(width));
            addFormParameter(fields, "vh", lang::toString(height));
        }
        body = send(*m_config, "ad", fields).body;
    }
    catch (const std::exception& e)
    {
        failFetch(e);
        return;
    }
    try
    {
        const AdParams answer = readAdAnswer(body);
        const auto passback = answer.find("passback");
        m_pendingPassback = passback != answer.end() ? passback->second : std::string();
        const bool hasAd = answer.count("type") != 0;
        const auto category = answer.find("category");
        if (hasAd && category != answer.end() && category->second == "direct-ad")
            m_config->incrementDirectAdIndex();
        {
            // An answer without an ad also clears this, since the cloud was reached; the next
            // failure is logged even if it is of the earlier kind.
            std::lock_guard<lang::Mutex> lock(m_mutex);
            m_toldFailure.clear();
        }
        moveTo(hasAd ? Ready : Failed, answer);
    }
    catch (const std::exception& e)
    {
        failFetch(e);
    }
}

void AdRequester::sendTrackingEvent(const std::string& path, const std::string& idKey, const std::string& id,
                                    int percentComplete)
{
    // No trackingResult is posted in this case, so a listener hears nothing about the call.
    if (id.empty())
    {
        LANG_LOG(TAG, lang::log::ERROR, "%s called with an empty id", path.c_str());
        return;
    }
    try
    {
        tmv::ParameterList fields;
        addFormParameter(fields, "ctx", m_placement);
        addFormParameter(fields, "did", pf::DeviceID().getDeviceID());
        addFormParameter(fields, idKey, id);
        // Only -1 leaves the field out; 0 is sent as a real percentage.
        if (percentComplete != -1)
            addFormParameter(fields, "percentComplete", lang::toString(percentComplete));
        std::map<std::string, std::string> custom = Config::getDeviceInfo();
        {
            std::lock_guard<lang::Mutex> lock(m_mutex);
            // insert() keeps keys already present, so device values win over tracking parameters.
            // The two assignments after it do overwrite, so a tracking parameter named "width"
            // gives way to the screen's width.
            custom.insert(m_trackingParams.begin(), m_trackingParams.end());
        }
        custom["width"] = lang::toString(m_config->getScreenWidth());
        custom["height"] = lang::toString(m_config->getScreenHeight());
        addFormParameter(fields, "cs", customParamsJson(custom));
        const std::string voucher = readVoucherId(send(*m_config, path, fields).body);
        lang::event::post(trackingResult, m_placement, path, true, voucher);
    }
    catch (const std::exception& e)
    {
        // Failures are posted too, so a listener waiting on this event learns that its claim did
        // not go through.
        lang::event::post(trackingResult, m_placement, path, false, std::string());
        LANG_LOG(TAG, lang::log::ERROR, "%s for %s failed: %s", path.c_str(), m_placement.c_str(), e.what());
    }
}

} // namespace tmv::ads
