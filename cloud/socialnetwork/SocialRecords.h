#pragma once

// The value records with which the SDK talks to the social networks: the
// network numbers and their names, the request records, the user record,
// the response records and what an opened URL turned out to carry.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace social
{

enum SocialService : int32_t
{
    NoService = 0,
    Facebook = 1,
    Weibo = 2,
    Twitter = 3,
    Others = 4,
    Platform = 5,
    KakaoTalk = 6,
};

enum ResponseCode : int32_t
{
    Canceled = 0,
    Success = 1,
    Error = 2,
};

enum SharingType : int32_t
{
    Default = 0,
    Video = 1,
    Score = 2,
};

enum GetFriendsType : int32_t
{
    FriendIds = 0,
    FriendDetails = 1,
};

enum UserInteractionMode : int32_t
{
    Direct = 0,
    Suggestions = 1,
    Frictionless = 2,
};

// "" for NoService and anything outside 1 to 6.
const std::string& socialServiceName(int32_t service);
// Exact match against the six names; anything else is NoService.
SocialService socialServiceFromName(const std::string& name);

class User
{
public:
    User() = default;
    User(const User&) = default;
    User& operator=(const User&) = default;
    virtual ~User() = default;
    virtual std::string toString() const;

    std::string userId;
    std::string userName;
    std::string name;
    std::string profileImageURL;
    std::map<std::string, std::string> customParams;
};

class Response
{
public:
    Response() = default;
    Response(const Response&) = default;
    Response& operator=(const Response&) = default;
    virtual ~Response() = default;
    virtual std::string toString() const { return std::string(); }

    ResponseCode code = Canceled;
    SocialService service = NoService;
    int32_t socialNetworkReturnCode = -32767;
    std::string socialNetworkMessage;
};

class GetUserProfileResponse : public Response
{
public:
    std::string toString() const override;

    User user;
    std::string accessToken;
    std::string appId;
};

class SharingResponse : public Response
{
public:
    std::string toString() const override { return "sharedPostId: " + sharedPostId; }

    std::string sharedPostId;
};

class GetFriendsResponse : public Response
{
public:
    std::string toString() const override;

    std::vector<User> friends;
    std::string nextPage;
};

class SharingRequest
{
public:
    virtual ~SharingRequest() = default;

    SharingType sharingType = Default;
    std::string title;
    std::string text;
    std::string imageURL;
    std::string url;
    std::string twitterMention;
    std::string weiboMention;
};

struct GetFriendsRequest
{
    GetFriendsType getFriendsType = FriendIds;
    std::string pagination;
};

struct AppRequest
{
    UserInteractionMode userInteractionMode = Direct;
    std::vector<std::string> userIds;
    std::string title;
    std::string message;
    std::map<std::string, std::string> customParams;
};

} // namespace social

struct AppLinkData
{
    int32_t kind = 0; // a social::SharingType; Video marks a video deep link
    std::string url;
};
