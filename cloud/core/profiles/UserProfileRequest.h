#pragma once

// Other players' data outside the identity levels' own token flow: profile
// search by public account id (blocking, on the caller's worker) and avatar
// images by URL into the "HalveryUserAvatars" content cache. Concurrent avatar
// requests for one URL share one download; the avatar directory is dropped
// and made afresh once it is 7 days old. Avatar calls and their callbacks run
// on the main thread; callbacks arrive inside the cloud update.

#include "cloud/core/contentcache/ContentCache.h"
#include "cloud/core/profiles/UserProfile.h"
#include "cloud/framework/lang/Event.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tmv
{

class IdentityLevel2;

class UserProfileRequest
{
public:
    static constexpr const char* AVATAR_DIRECTORY = "HalveryUserAvatars";
    static constexpr uint32_t AVATAR_CACHE_BYTES = 5242880;
    static constexpr int AVATAR_MAX_AGE_DAYS = 7;
    // Registry object holding each avatar directory's creation time.
    static constexpr const char* CREATION_TIME_KEY = "HalveryAvatarCreationTime";

    struct getAvatarRequestCallbacks
    {
        std::function<void(const std::string& path)> onSuccess;
        std::function<void(int code, const std::string& message)> onError;
    };

    // The identity (not owned, may be null) signs profile searches.
    explicit UserProfileRequest(IdentityLevel2* identity);
    // Callbacks still waiting are dropped without a call.
    virtual ~UserProfileRequest();
    UserProfileRequest(const UserProfileRequest&) = delete;
    UserProfileRequest& operator=(const UserProfileRequest&) = delete;

    // Blocking "profile/search"; throws CloudServiceException.
    std::vector<HalveryUser> getUserProfiles(const std::vector<std::string>& publicAccountIds);
    // Exactly one callback runs later unless this object goes first.
    void getAvatar(const std::string& url, const std::function<void(const std::string&)>& onSuccess,
                   const std::function<void(int, const std::string&)>& onError);
    // Deletes the directory when its recorded creation time is missing or at
    // least maxAgeDays old, then makes sure it exists with a recorded time.
    void validateAvatarAssetsCache(const std::string& directory, int maxAgeDays);

private:
    void onCompleted(const std::string& url, bool ok);

    IdentityLevel2* m_identity;
    lang::Ptr<lang::event::Link> m_cacheLink;
    ContentCache m_cache;
    std::map<std::string, std::vector<getAvatarRequestCallbacks>> m_pending;
};

// The script API's avatar call: the process-wide instance without an
// identity, made on first use.
void getAvatar(const std::string& url, const std::function<void(const std::string&)>& onSuccess,
               const std::function<void(int, const std::string&)>& onError);

} // namespace tmv
