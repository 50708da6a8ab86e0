#include "cloud/core/profiles/UserProfileRequest.h"

#include "cloud/core/identity/IdentityLevel2.h"
#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/RegistryAccessor.h"

#include <ctime>

namespace tmv
{

namespace
{

const char SOURCE[] = "cloud/core/UserProfileRequest";
const char FETCH_FAILED[] = "Could not fetch avatar";

} // namespace

UserProfileRequest::UserProfileRequest(IdentityLevel2* identity)
    : m_identity(identity), m_cache(AVATAR_DIRECTORY, AVATAR_CACHE_BYTES)
{
    m_cacheLink =
        lang::event::listen(m_cache.completed, [this](const std::string& url, bool ok) { onCompleted(url, ok); });
}

UserProfileRequest::~UserProfileRequest()
{
    m_pending.clear();
    // The members go in reverse order: the cache (waiting for its worker),
    // then the link.
}

std::vector<HalveryUser> UserProfileRequest::getUserProfiles(const std::vector<std::string>& publicAccountIds)
{
    if (!m_identity)
        throw CloudServiceException("Profile search needs an identity", -1);
    try
    {
        IdentityRequest request("profile/search");
        ParameterList form;
        for (const std::string& id : publicAccountIds)
            addFormParameter(form, "publicAccountId", id);
        request.setBody(FormDataBody(form));
        const net::HttpResponse response = executeAuthorizedSend(CloudNetworkAccessProxy::getInstance(), *m_identity,
                                                                 request, Identity::RequireOwnToken);
        if (response.status != 200)
            throw CloudServiceException(response.body, response.status);
        return readHalveryUsers(response.body);
    }
    catch (const CloudServiceException& e)
    {
        throw CloudServiceException(e.what(), e.getCode());
    }
}

void UserProfileRequest::getAvatar(const std::string& url, const std::function<void(const std::string&)>& onSuccess,
                                   const std::function<void(int, const std::string&)>& onError)
{
    std::vector<getAvatarRequestCallbacks>& waiting = m_pending[url];
    waiting.push_back({onSuccess, onError});
    if (waiting.size() == 1)
    {
        validateAvatarAssetsCache(AVATAR_DIRECTORY, AVATAR_MAX_AGE_DAYS);
        m_cache.request(url, std::string());
        return;
    }
    lang::log::log("UserProfileRequest", SOURCE, "getAvatar", __LINE__, lang::log::INFO,
                   "getAvatar multiple(%d) requests to same url %s", static_cast<int>(waiting.size()), url.c_str());
}

void UserProfileRequest::validateAvatarAssetsCache(const std::string& directory, int maxAgeDays)
{
    try
    {
        const int64_t now = static_cast<int64_t>(std::time(nullptr));
        if (ContentCache::isDirectory(directory))
        {
            int64_t created = 0;
            {
                util::RegistryAccessor accessor;
                const util::JSON& registry = accessor.getRegistry();
                if (registry.hasObject(CREATION_TIME_KEY) && registry.getValue(CREATION_TIME_KEY).hasKey(directory))
                    created = registry.getValue(CREATION_TIME_KEY).getLong(directory);
            }
            if (created == 0 || (now - created) / 86400 >= maxAgeDays)
                ContentCache::removeDirectory(directory);
        }
        if (ContentCache::isDirectory(directory))
            return;
        ContentCache::createDirectory(directory);
        util::RegistryAccessor accessor;
        util::JSON& registry = accessor.getRegistry();
        if (!registry.hasObject(CREATION_TIME_KEY))
            registry[CREATION_TIME_KEY] = util::JSON::ObjectType();
        registry[CREATION_TIME_KEY][directory] = now;
    }
    catch (const std::exception& e)
    {
        lang::log::log("UserProfileRequest/validateAvatarAssetsCache", SOURCE, "validateAvatarAssetsCache", __LINE__,
                       lang::log::ERROR, "Directory check or creation failed : %s", e.what());
    }
}

void UserProfileRequest::onCompleted(const std::string& url, bool ok)
{
    std::vector<getAvatarRequestCallbacks> waiting;
    auto found = m_pending.find(url);
    if (found != m_pending.end())
    {
        waiting = std::move(found->second);
        m_pending.erase(found);
    }
    if (ok)
    {
        const std::string path = m_cache.getPath(url);
        lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                    [waiting, path]
                                                    {
                                                        for (const auto& callbacks : waiting)
                                                            callbacks.onSuccess(path);
                                                    }));
        return;
    }
    lang::event::post(lang::event::EXECUTE, std::function<void()>(
                                                [waiting]
                                                {
                                                    for (const auto& callbacks : waiting)
                                                        callbacks.onError(-1, FETCH_FAILED);
                                                }));
}

void getAvatar(const std::string& url, const std::function<void(const std::string&)>& onSuccess,
               const std::function<void(int, const std::string&)>& onError)
{
    static UserProfileRequest shared(nullptr);
    shared.getAvatar(url, onSuccess, onError);
}

} // namespace tmv
