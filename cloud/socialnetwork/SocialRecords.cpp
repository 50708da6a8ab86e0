#include "cloud/socialnetwork/SocialRecords.h"

#include "cloud/framework/util/JSON.h"

namespace social
{

namespace
{

const std::string& nameTable(int32_t service)
{
    static const std::string names[] = {"", "Facebook", "Weibo", "Twitter", "Others", "Platform", "KakaoTalk"};
    return names[(service >= 1 && service <= 6) ? service : 0];
}

} // namespace

const std::string& socialServiceName(int32_t service)
{
    return nameTable(service);
}

SocialService socialServiceFromName(const std::string& name)
{
    for (int32_t service = Facebook; service <= KakaoTalk; ++service)
        if (!name.empty() && name == nameTable(service))
            return static_cast<SocialService>(service);
    return NoService;
}

std::string User::toString() const
{
    std::string text = "userId: " + userId + ", userName: " + userName + ", name: " + name +
                       ", profileImageURL: " + profileImageURL;
    if (!customParams.empty())
        text += ", customParams: " + util::JSON(customParams).toString();
    return text;
}

std::string GetUserProfileResponse::toString() const
{
    return user.toString() + ", accessToken: " + accessToken + ", appId: " + appId;
}

std::string GetFriendsResponse::toString() const
{
    std::string text = "friends: ";
    for (const User& friendUser : friends)
        text += "{" + friendUser.toString() + "} ";
    return text + ". Next page: " + nextPage;
}

} // namespace social
