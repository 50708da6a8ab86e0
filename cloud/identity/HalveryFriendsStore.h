#pragma once

// The account's friends and the player's friends on each social network,
// kept in memory and in an encrypted per-account cache file
// ("halvery_friends_store_" + the player's public account id, escaped for
// use in a file name).
//
// At creation the store shows the cache and starts a refresh of every
// network; every connection the friends client announces refreshes that
// network. A refresh replaces the friend list, then asks each network for
// its friends with their profiles, completes the friends' social profiles
// (names and pictures that are missing) and writes the cache after each
// change. The refreshed handler runs once per refresh, when the last
// network asked has answered. A cache that does not decrypt or parse is
// dropped with one error and rebuilt by the next refresh.
//
// Main thread only. Pointers handed out stay valid until the store changes
// or goes.

#include "cloud/core/profiles/UserProfile.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace social
{
class HalverySocialManager;
}

namespace tmv::friends
{

class HalveryFriends;
class HalveryFriendsStoreImpl;

class HalveryFriendsStore
{
public:
    using RefreshedHandler = std::function<void()>;

    // The friends client is not owned and must outlive the store.
    HalveryFriendsStore(HalveryFriends* friendsClient, const RefreshedHandler& onRefreshed);
    HalveryFriendsStore(HalveryFriends* friendsClient, social::HalverySocialManager* socialManager,
                        const RefreshedHandler& onRefreshed);
    virtual ~HalveryFriendsStore();
    HalveryFriendsStore(const HalveryFriendsStore&) = delete;
    HalveryFriendsStore& operator=(const HalveryFriendsStore&) = delete;

    // Ascending account id, without the excluded ones.
    std::vector<const HalveryUser*> getFriends(const std::set<std::string>& excludedAccountIds) const;
    // Null when no friend has the id.
    const HalveryUser* getFriend(const std::string& accountId) const;
    // Ascending uid, without the excluded ones, at most maxCount (0 or less:
    // no limit).
    std::vector<const HalverySocialNetworkProfile*> getSocialNetworkFriends(
        int32_t network, int32_t maxCount, const std::set<std::string>& excludedUids) const;

    // The cache's text form and its reader (which throws util::JSON's
    // exceptions for text that is no JSON object).
    static std::string toCacheText(const std::map<std::string, HalveryUser>& friends,
                                   const std::map<int32_t, std::map<std::string, HalverySocialNetworkProfile>>& social);
    static void fromCacheText(const std::string& text, std::map<std::string, HalveryUser>& friends,
                              std::map<int32_t, std::map<std::string, HalverySocialNetworkProfile>>& social);

private:
    std::shared_ptr<HalveryFriendsStoreImpl> m_impl;
};

} // namespace tmv::friends
