#pragma once

// What the account and friends features share about other players: the
// provider names of the social networks, their mapping to the social
// layer's services, the JSON object forms of HalverySocialNetworkProfile and
// HalveryUser (the records themselves are the core's, UserProfile.h), and
// the reader of the identity service's friend list. Pure functions, free of
// shared state; any thread.
//
// JSON forms: a profile is {"avatarUrl", "name", "socialNetwork" (number),
// "uid"}, all four always written; a user is {"accountId", "nickName"} plus
// "socialNetworkProfiles" only when it has any. The user's fourth text and
// its avatar assets are not part of the form.

#include "cloud/core/profiles/SocialNetworks.h"
#include "cloud/core/profiles/UserProfile.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/identity/SocialService.h"

#include <string>
#include <vector>

namespace tmv
{

// "facebook", "sinaweibo", "gamecenter", "kakaotalk" for 1-4; "" otherwise.
std::string getSocialNetworkName(int network);
// Exact, case-sensitive match of those four names; anything else 0.
int getSocialNetwork(const std::string& providerName);
// 1->Facebook, 2->Weibo, 3->Platform, 4->KakaoTalk, anything else 0.
social::SocialService toSocialService(int network);
// The reverse; Twitter, Others and unknown services give 0.
int fromSocialService(int service);

util::JSON toJSON(const HalverySocialNetworkProfile& profile);
// Takes each member only when it has the expected type; never throws.
HalverySocialNetworkProfile readSocialNetworkProfile(const util::JSON& json);
util::JSON toJSON(const HalveryUser& user);
// As the profile reader; an array element that is not an object still
// yields a default profile.
HalveryUser readHalveryUser(const util::JSON& json);

// The identity service's friend list: {"socialFriends": [{"id", "socialNetworks":
// [{"networkId", "provider", "socialAttributes": {"avatarUrl", "name"}}]}]}.
// Text that does not parse, or any element without a string "id", gives an
// empty list and one WARNING; never a partly read list.
std::vector<HalveryUser> parseHalveryUsers(const std::string& text);

// The network's public picture address of an account: Facebook and Sina
// Weibo have one, other networks none (""). The uid is inserted unchanged.
std::string socialPictureUrl(int network, const std::string& uid);

} // namespace tmv
