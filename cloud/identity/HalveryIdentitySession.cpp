#include "cloud/identity/internal/HalveryIdentityImpl.h"

#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/core/requests/Request.h"
#include "cloud/core/session/ServerLogger.h"
#include "cloud/core/storage/CloudRegistry.h"
#include "cloud/core/storage/DefaultPaths.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/lang/Thread.h"
#include "cloud/framework/lang/WorkerCount.h"
#include "cloud/identity/HalveryLoginUI.h"

#include <chrono>
#include <mutex>

namespace tmv
{

namespace
{

const char TAG[] = "HalveryIdentity";
const char INVALID_RESPONSE[] = "Login failed: Invalid response string";

// The workers still running, for waitForWorkers.
lang::WorkerCount& runningWorkers()
{
    static lang::WorkerCount* workers = new lang::WorkerCount;
    return *workers;
}

} // namespace

bool HalveryIdentity::waitForWorkers(int limitMs)
{
    return runningWorkers().waitIdle(std::chrono::milliseconds(limitMs));
}

HalveryIdentity::Impl::Impl(IdentityLevel1* device)
    : IdentityLevel2(device), m_device(device), m_configuration(std::make_unique<Configuration>(device)),
      m_profileRequest(std::make_unique<UserProfileRequest>(this))
{
    initDefaultPaths(Cloud::AppMetaData("", ""));
    m_configuration->loadConfigrationFromCache();
}

HalveryIdentity::Impl::~Impl() = default;

void HalveryIdentity::Impl::onLoginRequired()
{
    throw CloudServiceNorvashLoginRequiredException("Missing or invalid refresh token, automatic login not available");
}

void HalveryIdentity::Impl::fetchTokens()
{
    std::lock_guard<lang::Mutex> lock(getTokenMutex());
    if (isLoggedIn() && !needsRefresh())
        return;
    sessionLogin();
}

// Runs with the token lock held; the retry after a rejected refresh token
// takes it again.
void HalveryIdentity::Impl::sessionLogin()
{
    Tokens remembered;
    remembered.refreshToken = getCloudRegistryValue(getRefreshTokenKey());
    Identity::updateTokens(remembered);

    ParameterList credentials;
    m_device->getDeviceParameters(credentials);
    util::JSON access{util::JSON::ObjectType()};
    for (const auto& [name, value] : credentials)
        access[name] = value;
    util::JSON refresh{util::JSON::ObjectType()};
    const std::string refreshToken = getCurrentRefreshToken();
    m_sentWithoutRefreshToken = refreshToken.empty();
    if (m_sentWithoutRefreshToken)
        refresh["token"] = util::JSON();
    else
        refresh["token"] = refreshToken;
    util::JSON body{util::JSON::ObjectType()};
    body["access"] = access;
    body["refresh"] = refresh;

    Request request(getServerUrl() + "/session/1/apps/" + getClientId() + "/sessions");
    request.setBody(JsonBody(body));
    const net::HttpResponse response = executeSend(CloudNetworkAccessProxy::getInstance(), request);

    switch (response.status)
    {
    case 200:
        readSessionAnswer(response.body);
        // A closed identity's login tells no listener and starts no log.
        if (isClosed())
            return;
        lang::event::post(loggedInEvent);
        ServerLogger::start(this, m_configuration->get("device.logLevel"));
        return;
    case 400:
        callOnFailure(InvalidClientCredentials, "Client credentials are not valid");
        break;
    case 401:
        setCloudRegistryValue(getRefreshTokenKey(), "");
        invalidateRefreshToken();
        if (m_sentWithoutRefreshToken)
            break;
        lang::log::log(TAG, __FILE__, "autoLogin", __LINE__, lang::log::WARNING,
                       "The stored session was refused; logging in without it");
        fetchTokens();
        return;
    case 403:
        callOnFailure(AccessDenied, response.body);
        break;
    case 412:
        callOnFailure(PreconditionFailed, response.body);
        break;
    default:
        break;
    }
    failSession(response.status, response.body);
}

void HalveryIdentity::Impl::readSessionAnswer(const std::string& body)
{
    util::JSON json;
    Tokens tokens;
    try
    {
        json.parse(body);
        tokens = readSessionTokens(json);
    }
    catch (const lang::Exception&)
    {
        throw CloudServiceException(INVALID_RESPONSE, -1);
    }
    const util::JSON profileJson = json.hasKey("profile") ? json.getValue("profile") : util::JSON();
    const util::JSON config = json.hasKey("config") ? json.getValue("config") : util::JSON();
    const UserProfile profile = parseUserProfile(profileJson);
    m_configuration->readConfiguration(config);
    updateTokens(tokens);
    setCloudRegistryValue("CloudUserProfile_" + getProfileName(), profileJson.toString());
    std::lock_guard<std::mutex> lock(m_profileLock);
    setUserProfile(profile);
}

void HalveryIdentity::Impl::failSession(int status, const std::string& body)
{
    if (!isClosed())
        lang::event::post(loginFailedEvent, static_cast<int32_t>(status));
    throw CloudServiceException("Login failed: " + body, status);
}

void HalveryIdentity::Impl::runOnWorker(std::function<void(Impl&)> body)
{
    std::shared_ptr<Impl> keep = m_self.lock();
    if (!keep)
        return;
    try
    {
        runningWorkers().run(
            [keep, body]() mutable
            {
                body(*keep);
                // The last reference goes on the main thread, where the
                // object was made.
                lang::event::post(lang::event::EXECUTE, std::function<void()>([last = std::move(keep)] {}));
            });
    }
    catch (const lang::Exception& e)
    {
        lang::log::log(TAG, __FILE__, __func__, __LINE__, lang::log::ERROR, "%s", e.what());
    }
}

void HalveryIdentity::Impl::postToMain(std::function<void(Impl&)> call)
{
    std::weak_ptr<Impl> self = m_self;
    lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                [self, call]
                                                {
                                                    std::shared_ptr<Impl> alive = self.lock();
                                                    if (alive && !alive->isClosed())
                                                        call(*alive);
                                                }));
}

} // namespace tmv
