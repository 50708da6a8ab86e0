#include "cloud/identity/UserRecords.h"

#include "cloud/framework/lang/Exception.h"
#include "cloud/framework/lang/Log.h"

namespace tmv
{

namespace
{

const char* const PROVIDER_NAMES[] = {"", "facebook", "sinaweibo", "gamecenter", "kakaotalk"};

const social::SocialService SERVICE_OF_NETWORK[] = {social::NoService, social::Facebook, social::Weibo,
                                                    social::Platform, social::KakaoTalk};
const int NETWORK_OF_SERVICE[] = {SOCIAL_NETWORK_NONE,      SOCIAL_NETWORK_FACEBOOK, SOCIAL_NETWORK_SINAWEIBO,
                                  SOCIAL_NETWORK_NONE,      SOCIAL_NETWORK_NONE,     SOCIAL_NETWORK_GAMECENTER,
                                  SOCIAL_NETWORK_KAKAOTALK};

std::string stringOr(const util::JSON& json, const char* key, const std::string& fallback = std::string())
{
    return json.hasString(key) ? json.getString(key) : fallback;
}

} // namespace

std::string getSocialNetworkName(int network)
{
    if (network < SOCIAL_NETWORK_FACEBOOK || network > SOCIAL_NETWORK_KAKAOTALK)
        return std::string();
    return PROVIDER_NAMES[network];
}

int getSocialNetwork(const std::string& providerName)
{
    return socialNetworkFromName(providerName);
}

social::SocialService toSocialService(int network)
{
    if (network < 0 || network > SOCIAL_NETWORK_KAKAOTALK)
        return social::NoService;
    return SERVICE_OF_NETWORK[network];
}

int fromSocialService(int service)
{
    if (service < 0 || service > social::KakaoTalk)
        return SOCIAL_NETWORK_NONE;
    return NETWORK_OF_SERVICE[service];
}

util::JSON toJSON(const HalverySocialNetworkProfile& profile)
{
    util::JSON json{util::JSON::ObjectType()};
    json["socialNetwork"] = profile.provider;
    json["uid"] = profile.id;
    json["avatarUrl"] = profile.avatarUrl;
    json["name"] = profile.name;
    return json;
}

HalverySocialNetworkProfile readSocialNetworkProfile(const util::JSON& json)
{
    HalverySocialNetworkProfile profile;
    if (json.hasNumber("socialNetwork"))
        profile.provider = json.getValue("socialNetwork").getInt();
    profile.id = stringOr(json, "uid");
    profile.avatarUrl = stringOr(json, "avatarUrl");
    profile.name = stringOr(json, "name");
    return profile;
}

util::JSON toJSON(const HalveryUser& user)
{
    util::JSON json{util::JSON::ObjectType()};
    json["accountId"] = user.accountId;
    json["nickName"] = user.nickName;
    if (!user.socialNetworks.empty())
    {
        util::JSON::ArrayType profiles;
        for (const HalverySocialNetworkProfile& profile : user.socialNetworks)
            profiles.push_back(toJSON(profile));
        json["socialNetworkProfiles"] = profiles;
    }
    return json;
}

HalveryUser readHalveryUser(const util::JSON& json)
{
    HalveryUser user;
    user.accountId = stringOr(json, "accountId");
    user.nickName = stringOr(json, "nickName");
    if (json.hasArray("socialNetworkProfiles"))
    {
        for (const util::JSON& element : json.getArray("socialNetworkProfiles"))
            user.socialNetworks.push_back(readSocialNetworkProfile(element));
    }
    return user;
}

namespace
{

HalverySocialNetworkProfile readFriendLink(const util::JSON& link)
{
    HalverySocialNetworkProfile profile;
    profile.id = link.getString("networkId");
    profile.provider = getSocialNetwork(link.getString("provider"));
    if (link.hasObject("socialAttributes"))
    {
        const util::JSON& attributes = link.getValue("socialAttributes");
        profile.avatarUrl = stringOr(attributes, "avatarUrl");
        profile.name = stringOr(attributes, "name");
    }
    if (profile.avatarUrl.empty())
        profile.avatarUrl = socialPictureUrl(profile.provider, profile.id);
    return profile;
}

std::vector<HalveryUser> readFriendList(const std::string& text)
{
    util::JSON root;
    root.parse(text);
    if (!root.hasArray("socialFriends"))
        return {};
    const util::JSON::ArrayType& friends = root.getArray("socialFriends");
    std::vector<HalveryUser> users(friends.size());
    for (std::size_t i = 0; i < friends.size(); ++i)
    {
        const util::JSON& element = friends[i];
        users[i].accountId = element.getString("id");
        if (!element.hasArray("socialNetworks"))
            continue;
        for (const util::JSON& link : element.getArray("socialNetworks"))
        {
            if (link.hasString("networkId") && link.hasString("provider"))
                users[i].socialNetworks.push_back(readFriendLink(link));
        }
    }
    return users;
}

} // namespace

std::vector<HalveryUser> parseHalveryUsers(const std::string& text)
{
    try
    {
        return readFriendList(text);
    }
    catch (const lang::Exception& e)
    {
        lang::log::log("", __FILE__, "parseHalveryUsers", __LINE__, lang::log::WARNING,
                       "Exception while parsing JSON: %s - error: %s", text.c_str(), e.what());
        return {};
    }
}

std::string socialPictureUrl(int network, const std::string& uid)
{
    if (network == SOCIAL_NETWORK_FACEBOOK)
        return "https://graph.facebook.com/" + uid + "/picture?type=normal";
    if (network == SOCIAL_NETWORK_SINAWEIBO)
        return "http://tp1.sinaimg.cn/" + uid + "/180/0/1";
    return std::string();
}

} // namespace tmv
