#include "cloud/bindings/HalveryBridge.h"

#include "cloud/bindings/AdsExports.h"
#include "cloud/bindings/ChannelExports.h"
#include "cloud/bindings/FriendsBridge.h"
#include "cloud/bindings/HalveryExports.h"
#include "cloud/bindings/LeaderboardExports.h"
#include "cloud/bindings/OrvexLogger.h"
#include "cloud/bindings/internal/BridgeState.h"
#include "cloud/core/CloudCoreModule.h"
#include "cloud/core/analytics/AnalyticsSession.h"
#include "cloud/core/session/ServerTime.h"
#include "cloud/framework/net/HttpRequest.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/identity/HalveryIdentity.h"
#include "cloud/storage/Storage.h"

#include <cstdlib>
#include <cstring>

namespace Halvery::Orvex
{

namespace
{

const char TAG[] = "HalveryManager";

bool parseAs(const char* json, util::JSON::Type type, util::JSON& out, const char* failure)
{
    try
    {
        out.parse(json ? json : "");
        out.checkType(type);
        return true;
    }
    catch (const lang::Exception& e)
    {
        lang::log::log(TAG, __FILE__, __func__, __LINE__, lang::log::ERROR, failure, e.what());
        return false;
    }
}

template <class Add>
void forEachString(const char* json, Add add)
{
    util::JSON array;
    if (!parseAs(json, util::JSON::TYPE_ARRAY, array, "JSON array parsing failed: '%s'"))
        return;
    for (const util::JSON& element : array.getArray())
    {
        if (element.isString())
            add(element.getString());
    }
}

} // namespace

BridgeState& bridge()
{
    // Never destroyed: workers may still post while the process exits.
    static BridgeState* state = new BridgeState;
    return *state;
}

tmv::HalveryIdentity* bridgeIdentity()
{
    return bridge().identity.get();
}

bool isAnalyticsEnabled()
{
    return bridge().analyticsEnabled;
}

const std::vector<int32_t>& configuredSocialNetworks()
{
    return bridge().socialNetworks();
}

tmv::analytics::SessionManager* analyticsSession()
{
    BridgeState& state = bridge();
    if (!state.identity)
        return nullptr;
    if (!state.analyticsSession)
    {
        state.analyticsSession = std::make_unique<tmv::analytics::SessionManager>(state.identity->getIdentity());
        state.analyticsSession->startSession();
    }
    return state.analyticsSession.get();
}

void jsonArrayToStringVector(const char* json, std::vector<std::string>& out)
{
    forEachString(json, [&out](const std::string& text) { out.push_back(text); });
}

void jsonArrayToSetOfStrings(const char* json, std::set<std::string>& out)
{
    forEachString(json, [&out](const std::string& text) { out.insert(text); });
}

void jsonToMapOfStrings(const char* json, std::map<std::string, std::string>& out)
{
    util::JSON object;
    if (!parseAs(json, util::JSON::TYPE_OBJECT, object, "JSON object parsing failed: '%s'"))
        return;
    for (const auto& [key, value] : object.getObject())
    {
        if (value.isString())
            out[key] = value.getString();
    }
}

void stringVectorToJsonArray(const std::vector<std::string>& in, std::string& out)
{
    util::JSON::ArrayType array;
    for (const std::string& text : in)
        array.emplace_back(text);
    out = util::JSON(array).toString();
}

char* copyForScript(const char* text, std::size_t length)
{
    if (text == nullptr)
        return nullptr;
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

void copyToBuffer(const std::string& text, char* buffer, int32_t capacity)
{
    if (buffer == nullptr || capacity < 1)
        return;
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

} // namespace Halvery::Orvex

using Halvery::Orvex::bridge;
using Halvery::Orvex::BridgeState;

extern "C" {

void _halvery_initializeSdk(IdentityParams* params, bool analyticsEnabled, const char* publisherName,
                            const char* productName, const char* absolutePath)
{
    BridgeState& state = bridge();
    if (state.initialised)
        return;
    state.logger = std::make_unique<Halvery::Orvex::Logger>();
    state.analyticsEnabled = analyticsEnabled;
    if (absolutePath != nullptr && absolutePath[0] != '\0')
        tmv::Cloud::initialize(absolutePath);
    else
        tmv::Cloud::initialize(publisherName ? publisherName : "", productName ? productName : "");
    tmv::HalveryIdentityParams identity;
    identity.serverUrl = params->serverUrl;
    identity.clientId = params->clientId;
    identity.clientVersion = params->clientVersion;
    if (identity.clientVersion.empty())
        identity.clientVersion = ORVEX_APPLICATION_VERSION;
    identity.clientSecret = params->clientSecret;
    identity.locale = params->locale;
    identity.distributionChannel = params->distributionChannel;
    identity.definition = params->definition;
    identity.buildId = params->buildId;
    state.identity = std::make_unique<tmv::HalveryIdentity>(identity);
    state.initialised = true;
}

void _halvery_setSocialNetworks(const int32_t* networks, int32_t count)
{
    std::vector<int32_t>& list = bridge().socialNetworks();
    list.clear();
    for (int32_t i = 0; i < count; ++i)
        list.push_back(networks[i]);
}

void _halvery_update(float elapsedSeconds)
{
    tmv::Cloud::update(elapsedSeconds);
}

void _halvery_activate(bool active)
{
    BridgeState& state = bridge();
    if (active)
    {
        if (state.analyticsEnabled && state.analyticsSession)
            state.analyticsSession->startSession();
        tmv::Cloud::onActivate();
        return;
    }
    tmv::Cloud::onDeactivate();
    if (state.analyticsEnabled && state.analyticsSession)
        state.analyticsSession->endSession();
}

void _halvery_destroySdk()
{
    BridgeState& state = bridge();
    // The services below join their workers; none waits out a stalled
    // exchange.
    const net::HttpRequest::ShutdownScope shutdown;
    // A login still running reports to nobody, least of all the callbacks
    // of a later SDK in this process.
    if (state.identity)
        state.identity->close();
    tmv::Cloud::destroy();
    if (state.analyticsEnabled)
        state.analyticsSession.reset();
    state.serverTime.reset();
    // The friends client and store, the ads manager, the channel and the
    // leaderboard client (which saves its queue of unsent scores as it
    // goes) read the identity.
    _halvery_leaderboard_destroy();
    _halvery_friends_destroy();
    _halvery_ads_destroy();
    _halvery_channel_destroy();
    // Login work and storage and assets operations run on detached workers
    // and read the identity; one still running after the wait keeps it (a
    // leak at shutdown, not a use after free).
    const bool identityIdle = tmv::HalveryIdentity::waitForWorkers(5000);
    if (tmv::Storage::waitForRunningOperations(5000) && identityIdle)
        state.identity.reset();
    else
        static_cast<void>(state.identity.release());
    state.logger.reset();
    state.initialised = false;
}

void _halvery_overwriteServiceConfiguration(const char* service, const char* configuration)
{
    tmv::Cloud::overwriteServiceConfiguration(service ? service : "", configuration ? configuration : "", {});
}

void _halvery_setTrustedCAFile(const char* path)
{
    net::HttpRequest::setCAFile(path ? path : "");
}

} // extern "C"

namespace Halvery::Orvex
{

BridgeState::BridgeState() = default;
BridgeState::~BridgeState() = default;

} // namespace Halvery::Orvex
