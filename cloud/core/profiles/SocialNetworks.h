#pragma once

// Social-network codes of profile records and the default avatar address
// of a network account. The addresses belong to the identity service's
// settings, so that module supplies them through setDefaultAvatarUrlHook;
// until it does, no default address is known.

#include <string>

namespace tmv
{

enum SocialNetwork
{
    SOCIAL_NETWORK_NONE = 0,
    SOCIAL_NETWORK_FACEBOOK = 1,
    SOCIAL_NETWORK_SINAWEIBO = 2,
    SOCIAL_NETWORK_GAMECENTER = 3,
    SOCIAL_NETWORK_KAKAOTALK = 4,
};

// Exact, case-sensitive: "facebook" 1 ... "kakaotalk" 4, anything else 0.
int socialNetworkFromName(const std::string& name);

using DefaultAvatarUrlHook = std::string (*)(int socialNetwork, const std::string& accountId);
// Null restores "no default address".
void setDefaultAvatarUrlHook(DefaultAvatarUrlHook hook);
// The hook's answer, or "" without one.
std::string getDefaultAvatarUrl(int socialNetwork, const std::string& accountId);

} // namespace tmv
