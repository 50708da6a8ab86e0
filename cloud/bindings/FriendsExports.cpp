#include "cloud/bindings/FriendsBridge.h"

#include "cloud/bindings/HalveryBridge.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/identity/HalveryFriends.h"
#include "cloud/identity/HalveryFriendsStore.h"
#include "cloud/identity/UserRecords.h"

#include <memory>
#include <set>

namespace
{

using tmv::HalverySocialNetworkProfile;
using tmv::friends::HalveryFriends;
using tmv::friends::HalveryFriendsStore;

struct Callbacks
{
    HalveryFriendsConnectSuccess connectSuccess = nullptr;
    HalveryFriendsConnectError connectError = nullptr;
    HalveryFriendsIsConnectedSuccess isConnectedSuccess = nullptr;
    HalveryFriendsIsConnectedError isConnectedError = nullptr;
    HalveryFriendsGetFriendsSuccess getFriendsSuccess = nullptr;
    HalveryFriendsGetFriendsError getFriendsError = nullptr;
    HalveryFriendsDisconnectResult disconnectSuccess = nullptr;
    HalveryFriendsDisconnectResult disconnectError = nullptr;
};

Callbacks g_callbacks;
std::unique_ptr<HalveryFriends> g_friends;
// Goes before the client it reads.
std::unique_ptr<HalveryFriendsStore> g_store;

std::string profileText(const HalverySocialNetworkProfile& profile)
{
    return tmv::toJSON(profile).toString();
}

char* forScript(const std::string& text)
{
    return Halvery::Orvex::copyForScript(text.c_str(), text.size());
}

// Without an identity no client can be made; the request then ends here.
bool createFriends()
{
    tmv::HalveryIdentity* identity = Halvery::Orvex::bridgeIdentity();
    if (!identity)
        return false;
    g_store.reset();
    g_friends.reset();
    g_friends = std::make_unique<HalveryFriends>(identity, Halvery::Orvex::configuredSocialNetworks());
    return true;
}

std::set<std::string> exclusions(const char* json)
{
    std::set<std::string> out;
    if (json)
        Halvery::Orvex::jsonArrayToSetOfStrings(json, out);
    return out;
}

} // namespace

extern "C" {

void _halvery_friends_initialize()
{
    createFriends();
}

void _halvery_friends_setCallbacks(HalveryFriendsConnectSuccess connectSuccess, HalveryFriendsConnectError connectError,
                                   HalveryFriendsIsConnectedSuccess isConnectedSuccess,
                                   HalveryFriendsIsConnectedError isConnectedError,
                                   HalveryFriendsGetFriendsSuccess getFriendsSuccess,
                                   HalveryFriendsGetFriendsError getFriendsError,
                                   HalveryFriendsDisconnectResult disconnectSuccess,
                                   HalveryFriendsDisconnectResult disconnectError)
{
    g_callbacks = {connectSuccess,    connectError,    isConnectedSuccess, isConnectedError,
                   getFriendsSuccess, getFriendsError, disconnectSuccess,  disconnectError};
}

void _halvery_friends_is_connected(intptr_t successHandle, intptr_t errorHandle, int32_t network)
{
    if (!g_friends)
        return;
    g_friends->isConnected(
        network,
        [successHandle, errorHandle](int32_t n, const HalverySocialNetworkProfile& account,
                                     const HalverySocialNetworkProfile& social)
        {
            if (g_callbacks.isConnectedSuccess)
                g_callbacks.isConnectedSuccess(profileText(account).c_str(), profileText(social).c_str(), n,
                                               successHandle, errorHandle);
        },
        [successHandle, errorHandle](int32_t n, const HalverySocialNetworkProfile& account,
                                     const HalverySocialNetworkProfile& social, tmv::friends::IsConnectedError error)
        {
            if (g_callbacks.isConnectedError)
                g_callbacks.isConnectedError(profileText(account).c_str(), profileText(social).c_str(), n,
                                             static_cast<int32_t>(error), successHandle, errorHandle);
        });
}

void _halvery_friends_connect(intptr_t successHandle, intptr_t errorHandle, int32_t network)
{
    if (!g_friends && !createFriends())
        return;
    g_friends->connect(
        network,
        [successHandle, errorHandle](int32_t, const HalverySocialNetworkProfile& social)
        {
            if (g_callbacks.connectSuccess)
                g_callbacks.connectSuccess(profileText(social).c_str(), successHandle, errorHandle);
        },
        [successHandle, errorHandle](int32_t n, tmv::friends::ConnectError error)
        {
            if (g_callbacks.connectError)
                g_callbacks.connectError(n, static_cast<int32_t>(error), successHandle, errorHandle);
        });
}

void _halvery_friends_disconnect(intptr_t successHandle, intptr_t errorHandle, int32_t network)
{
    if (!g_friends)
        return;
    g_friends->disconnect(
        network,
        [successHandle, errorHandle](int32_t n)
        {
            if (g_callbacks.disconnectSuccess)
                g_callbacks.disconnectSuccess(n, successHandle, errorHandle);
        },
        [successHandle, errorHandle](int32_t n)
        {
            if (g_callbacks.disconnectError)
                g_callbacks.disconnectError(n, successHandle, errorHandle);
        });
}

void _halvery_friends_get_friends(intptr_t successHandle, intptr_t errorHandle)
{
    if (!g_friends)
        return;
    g_friends->getFriends(
        [successHandle, errorHandle](const std::vector<tmv::HalveryUser>& friends)
        {
            util::JSON list(util::JSON::ArrayType{});
            for (const tmv::HalveryUser& user : friends)
                list.getArray().push_back(tmv::toJSON(user));
            if (g_callbacks.getFriendsSuccess)
                g_callbacks.getFriendsSuccess(list.toString().c_str(), successHandle, errorHandle);
        },
        [successHandle, errorHandle](tmv::friends::GetFriendsError error)
        {
            if (g_callbacks.getFriendsError)
                g_callbacks.getFriendsError(static_cast<int32_t>(error), successHandle, errorHandle);
        });
}

void _halvery_friends_destroy()
{
    g_store.reset();
    g_friends.reset();
}

void _halvery_friends_store_create(HalveryFriendsStoreRefreshed refreshed)
{
    if (g_store || !g_friends)
        return;
    g_store = std::make_unique<HalveryFriendsStore>(g_friends.get(),
                                                    [refreshed]
                                                    {
                                                        if (refreshed)
                                                            refreshed();
                                                    });
}

char* _halvery_friends_store_get_friend(const char* accountId)
{
    if (!g_store || !accountId)
        return nullptr;
    const tmv::HalveryUser* user = g_store->getFriend(accountId);
    return user ? forScript(tmv::toJSON(*user).toString()) : nullptr;
}

char* _halvery_friends_store_get_friends(const char* excludedAccountIds)
{
    if (!g_store)
        return nullptr;
    util::JSON list(util::JSON::ArrayType{});
    for (const tmv::HalveryUser* user : g_store->getFriends(exclusions(excludedAccountIds)))
        list.getArray().push_back(tmv::toJSON(*user));
    return forScript(list.toString());
}

char* _halvery_friends_store_get_social_network_friends(int32_t network, int32_t maxCount, const char* excludedUids)
{
    if (!g_store)
        return nullptr;
    util::JSON list(util::JSON::ArrayType{});
    for (const HalverySocialNetworkProfile* profile :
         g_store->getSocialNetworkFriends(network, maxCount, exclusions(excludedUids)))
        list.getArray().push_back(tmv::toJSON(*profile));
    return forScript(list.toString());
}

} // extern "C"
