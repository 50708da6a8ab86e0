#include "cloud/core/profiles/SocialNetworks.h"

#include <atomic>

namespace tmv
{

namespace
{

std::atomic<DefaultAvatarUrlHook> g_defaultAvatarUrl{nullptr};

} // namespace

int socialNetworkFromName(const std::string& name)
{
    if (name == "facebook")
        return SOCIAL_NETWORK_FACEBOOK;
    if (name == "sinaweibo")
        return SOCIAL_NETWORK_SINAWEIBO;
    if (name == "gamecenter")
        return SOCIAL_NETWORK_GAMECENTER;
    if (name == "kakaotalk")
        return SOCIAL_NETWORK_KAKAOTALK;
    return SOCIAL_NETWORK_NONE;
}

void setDefaultAvatarUrlHook(DefaultAvatarUrlHook hook)
{
    g_defaultAvatarUrl = hook;
}

std::string getDefaultAvatarUrl(int socialNetwork, const std::string& accountId)
{
    const DefaultAvatarUrlHook hook = g_defaultAvatarUrl;
    return hook ? hook(socialNetwork, accountId) : std::string();
}

} // namespace tmv
