#include "cloud/socialnetwork/GameCenterService.h"

#include "cloud/framework/lang/Log.h"
#include "cloud/socialnetwork/ServiceJson.h"
#include "platform/gamecenter/LocalGameCenter.h"

namespace social
{

namespace
{

platform::gamecenter::LocalGameCenter* overrideCenter = nullptr;

platform::gamecenter::LocalGameCenter& center()
{
    if (overrideCenter)
        return *overrideCenter;
    static platform::gamecenter::LocalGameCenter* shared =
        new platform::gamecenter::LocalGameCenter(platform::gamecenter::LocalGameCenter::DefaultFile());
    return *shared;
}

} // namespace

bool GameCenterService::isAvailable()
{
    return true;
}

void GameCenterService::setGameCenter(platform::gamecenter::LocalGameCenter* gameCenter)
{
    overrideCenter = gameCenter;
}

bool GameCenterService::isLoggedIn()
{
    return center().IsAuthenticated();
}

void GameCenterService::loginWithParams(const std::optional<Parameters>&, const LoginHandler& handler)
{
    if (!center().IsAuthenticated())
    {
        // The desktop has no sign-in screen: the store's local player is
        // signed in directly.
        std::string error;
        center().Authenticate(error);
    }
    onLoginHandler(handler);
}

void GameCenterService::onLoginHandler(const LoginHandler& handler)
{
    if (!handler)
        return;
    auto player = center().LocalPlayer();
    if (center().IsAuthenticated() && player)
        handler(player->playerID, std::nullopt);
    else
        handler(std::nullopt, makeError(serviceName(), NotLoggedIn));
}

void GameCenterService::startRequest(const std::shared_ptr<SocialServiceRequest>& request,
                                     const RequestHandler& handler)
{
    if (!center().IsAuthenticated())
    {
        answerError(handler, serviceName(), NotLoggedIn);
        return;
    }
    if (dynamic_cast<SocialGetUserProfileRequest*>(request.get()))
        getUserProfile(handler);
    else if (auto* friends = dynamic_cast<SocialGetFriendsRequest*>(request.get()))
        getFriends(*friends, handler);
    else
    {
        LANG_LOG("GameCenterService", lang::log::WARNING, "GameCenterService - Unknown request type: %s",
                 request ? request->className() : "(null)");
        answerError(handler, serviceName(), UnsupportedRequestType);
    }
}

void GameCenterService::getUserProfile(const RequestHandler& handler)
{
    if (!handler)
        return;
    SocialServiceResponse response;
    response.serviceName = serviceName();
    auto profile = std::make_shared<SocialUserProfile>();
    if (auto player = center().LocalPlayer())
    {
        profile->userId = player->playerID;
        profile->name = player->alias;
        profile->userName = player->alias;
    }
    response.result = profile;
    handler(response);
}

void GameCenterService::getFriends(const SocialGetFriendsRequest& request, const RequestHandler& handler)
{
    if (!handler)
        return;
    SocialServiceResponse response;
    response.serviceName = serviceName();
    auto player = center().LocalPlayer();
    if (!player)
    {
        response.error = makeError(serviceName(), GetFriendsFailed);
        handler(response);
        return;
    }
    auto result = std::make_shared<SocialGetFriendsResult>();
    if (request.getFriendsType == FriendIds)
    {
        for (const std::string& id : player->friendIDs)
        {
            SocialUser user;
            user.userId = id;
            result->friends.push_back(user);
        }
    }
    else
    {
        for (const auto& found : center().LoadPlayers(player->friendIDs))
        {
            SocialUser user;
            user.userId = found.playerID;
            user.name = found.alias; // the display name of a friend is the alias here
            user.userName = found.alias;
            result->friends.push_back(user);
        }
    }
    response.result = result;
    handler(response);
}

} // namespace social
