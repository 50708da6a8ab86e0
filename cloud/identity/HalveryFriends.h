#pragma once

// The player's links to social-network accounts and the account's friends.
//
// For each social network the game configures, HalveryFriends answers
// whether the account is linked to the player's account there, links it
// (network login, profile and friend ids, then "external/connect" and the
// friend upload), unlinks it ("external/disconnect") and reads the
// account's friends with their public profiles. After every login and every
// return to the foreground it checks each configured network again and
// re-links those the network confirms; isReady() turns true once the
// checks of the first run have all ended.
//
// Every operation calls exactly one of its callbacks, on the main thread:
// the cases that need no service call before the operation returns, the
// others inside the cloud update. Server steps block detached workers; a
// client deleted while they run drops their results.

#include "cloud/core/profiles/SocialNetworks.h"
#include "cloud/core/profiles/UserProfile.h"
#include "cloud/framework/lang/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace social
{
class HalverySocialManager;
}

namespace tmv
{

class HalveryIdentity;
class IdentityLevel2;

namespace friends
{

enum class IsConnectedError : int32_t
{
    InvalidSocialNetwork = 1,
    NotConnected = 2,
    NotLoggedIn = 3,
    UserMismatch = 4,
};

enum class ConnectError : int32_t
{
    InvalidSocialNetwork = 1,
    ConnectInProgress = 2,
    ConnectFailed = 3,
};

enum class GetFriendsError : int32_t
{
    UnexpectedResponse = 1,
    RequestFailed = 2,
};

// Posted by a connection's server step: success, network.
extern const lang::event::Event<void(bool, int32_t)> connectFinishedEvent;
// Posted after a network was connected; the friends store follows it.
extern const lang::event::Event<void(int32_t)> socialNetworkConnectedEvent;

class HalveryFriendsImpl;

class HalveryFriends
{
public:
    using IsConnectedSuccess = std::function<void(int32_t network, const HalverySocialNetworkProfile& account,
                                                  const HalverySocialNetworkProfile& social)>;
    using IsConnectedFailure = std::function<void(int32_t network, const HalverySocialNetworkProfile& account,
                                                  const HalverySocialNetworkProfile& social, IsConnectedError error)>;
    using ConnectSuccess = std::function<void(int32_t network, const HalverySocialNetworkProfile& social)>;
    using ConnectFailure = std::function<void(int32_t network, ConnectError error)>;
    using DisconnectCallback = std::function<void(int32_t network)>;
    using FriendsSuccess = std::function<void(const std::vector<HalveryUser>& friends)>;
    using FriendsFailure = std::function<void(GetFriendsError error)>;

    // Throws CloudServiceException for a null identity; nothing is made then.
    HalveryFriends(HalveryIdentity* identity, const std::vector<int32_t>& socialNetworks);
    // The same with another social manager (tests).
    HalveryFriends(HalveryIdentity* identity, social::HalverySocialManager* socialManager,
                   const std::vector<int32_t>& socialNetworks);
    virtual ~HalveryFriends();
    HalveryFriends(const HalveryFriends&) = delete;
    HalveryFriends& operator=(const HalveryFriends&) = delete;

    virtual bool isReady();
    virtual void isConnected(int32_t network, const IsConnectedSuccess& onSuccess, const IsConnectedFailure& onError);
    virtual void connect(int32_t network, const ConnectSuccess& onSuccess, const ConnectFailure& onError);
    virtual void disconnect(int32_t network, const DisconnectCallback& onSuccess, const DisconnectCallback& onError);
    virtual void getFriends(const FriendsSuccess& onSuccess, const FriendsFailure& onError);
    virtual std::vector<int32_t> getSocialNetworks();
    virtual IdentityLevel2* getIdentity();
    // A copy of the logged-in player's profile, safe while a worker
    // re-reads it.
    UserProfile currentUserProfile();

    // The network's public picture address of a user id; "" for networks
    // without one. The id is inserted unchanged.
    static std::string getAvatarUrl(int32_t network, const std::string& uid);

private:
    std::shared_ptr<HalveryFriendsImpl> m_impl;
};

} // namespace friends
} // namespace tmv
