/*
 * Keeps two maps in step with the servers and a cache file: friends by account id, and profiles by
 * network and user id. Creation loads the cache and calls refresh, which stores a new friend list
 * and then asks the networks. Their answers arrive in onSocialFriends, where a successful one
 * fills the second map, completes the friends' profiles from it and saves. The public class owns
 * the shared implementation and reads its maps directly.
 */
#include "cloud/identity/HalveryFriendsStore.h"

#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/identity/HalveryFriends.h"
#include "cloud/identity/UserRecords.h"
#include "cloud/socialnetwork/SocialManager.h"
#include "cloud/storage/LocalStorage.h"

#include <stdexcept>

namespace tmv::friends
{

namespace
{

const char TAG[] = "HalveryFriendsStore";
const char STORAGE_PREFIX[] = "halvery_friends_store_";

using FriendMap = std::map<std::string, HalveryUser>;
using SocialFriendMap = std::map<int32_t, std::map<std::string, HalverySocialNetworkProfile>>;

} // namespace

// Must be owned by a shared_ptr, because the callbacks that touch it hold weak_ptrs made from that
// owner. A callback locks its weak_ptr while it runs, so the object cannot vanish halfway through
// an answer, and an answer that comes after the store has gone does nothing.
class HalveryFriendsStoreImpl : public std::enable_shared_from_this<HalveryFriendsStoreImpl>
{
public:
    HalveryFriendsStoreImpl(HalveryFriends* friendsClient, social::HalverySocialManager* socialManager,
                            const HalveryFriendsStore::RefreshedHandler& onRefreshed)
        : friendsClient(friendsClient), socialManager(socialManager), onRefreshed(onRefreshed)
    {
    }

    // Listening needs the shared owner, so it starts after construction.
    void initialize()
    {
        // In the constructor this would still be empty, and a handler built on it would never find
        // the object.
        std::weak_ptr<HalveryFriendsStoreImpl> weak = weak_from_this();
        links.push_back(lang::event::listen(socialNetworkConnectedEvent,
                                            [weak](int32_t network)
                                            {
                                                if (auto self = weak.lock())
                                                    self->refresh(network);
                                            }));
        // The cache goes in first: an answer to refresh replaces what was loaded, while loading
        // afterwards could put old friends over new ones.
        load();
        refresh(SOCIAL_NETWORK_NONE);
    }

    // While the client is not ready nothing is asked and the maps keep what they hold; the next
    // announced connection tries again.
    void refresh(int32_t network)
    {
        if (!friendsClient->isReady())
            return;
        std::weak_ptr<HalveryFriendsStoreImpl> weak = weak_from_this();
        friendsClient->getFriends(
            [weak, network](const std::vector<HalveryUser>& list)
            {
                auto self = weak.lock();
                if (!self)
                    return;
                // Clearing first removes people who are no longer friends, as assigning alone
                // would only add and overwrite. Of two records with one account id the last wins.
                // Pointers from getFriends and getFriend end here.
                self->friendsByAccountId.clear();
                for (const HalveryUser& user : list)
                    self->friendsByAccountId[user.accountId] = user;
                // Written before the network maps are cleared, so the file keeps the previous
                // network friends until a network has answered.
                self->save();
                self->updateSocialNetworkFriends(network);
            },
            [](GetFriendsError) {});
    }

    void updateSocialNetworkFriends(int32_t network)
    {
        // An answer only adds entries, so the old ones go first. A network that answers with an
        // error stays empty until a later refresh.
        clearSocialNetworkFriends(network);
        const std::vector<int32_t> networks =
            network == SOCIAL_NETWORK_NONE ? friendsClient->getSocialNetworks() : std::vector<int32_t>{network};
        // Set to the full number before the first request: counting up inside the loop would let
        // an answer delivered during getFriends bring the count to zero early. With three networks
        // it goes 3, 2, 1, 0, and the third answer runs the handler.
        pendingSocialRequests = static_cast<int32_t>(networks.size());
        std::weak_ptr<HalveryFriendsStoreImpl> weak = weak_from_this();
        for (int32_t asked : networks)
        {
            social::GetFriendsRequest request;
            request.getFriendsType = social::FriendDetails;
            socialManager->getFriends(request, toSocialService(asked),
                                      [weak](const social::GetFriendsResponse& response)
                                      {
                                          if (auto self = weak.lock())
                                              self->onSocialFriends(response);
                                      });
        }
    }

    void onSocialFriends(const social::GetFriendsResponse& response)
    {
        // Counted down before the result is looked at, so a failed network cannot hold back the
        // handler.
        --pendingSocialRequests;
        if (response.code == social::Success)
        {
            const int32_t network = fromSocialService(response.service);
            for (const social::User& user : response.friends)
                addSocialNetworkFriend(network, user);
            completeFriendProfiles();
            save();
        }
        if (pendingSocialRequests == 0 && onRefreshed)
            onRefreshed();
    }

    void clearSocialNetworkFriends(int32_t network)
    {
        if (network == SOCIAL_NETWORK_NONE)
            socialNetworkFriends.clear();
        else
            socialNetworkFriends[network].clear();
    }

    // Writes the network and user id both as map keys and into the profile. The two must agree,
    // because fromCacheText rebuilds the keys from the profile's fields.
    void addSocialNetworkFriend(int32_t network, const social::User& user)
    {
        HalverySocialNetworkProfile profile;
        profile.provider = network;
        profile.id = user.userId;
        profile.name = user.name.empty() ? user.userName : user.name;
        profile.avatarUrl =
            user.profileImageURL.empty() ? HalveryFriends::getAvatarUrl(network, user.userId) : user.profileImageURL;
        socialNetworkFriends[network][user.userId] = profile;
    }

    const HalverySocialNetworkProfile* findSocialNetworkFriend(int32_t network, const std::string& uid) const
    {
        auto byNetwork = socialNetworkFriends.find(network);
        if (byNetwork == socialNetworkFriends.end())
            return nullptr;
        auto found = byNetwork->second.find(uid);
        return found == byNetwork->second.end() ? nullptr : &found->second;
    }

    // Fills only blanks, so a name or picture from the friends service wins, and a repeated run
    // changes nothing already filled. A friend's profile with provider 3, id "u1" and no name
    // takes the name stored under network 3 and "u1"; without such an entry it stays as it is.
    void completeFriendProfiles()
    {
        for (auto& [accountId, user] : friendsByAccountId)
            for (HalverySocialNetworkProfile& profile : user.socialNetworks)
            {
                const HalverySocialNetworkProfile* social = findSocialNetworkFriend(profile.provider, profile.id);
                if (!social)
                    continue;
                if (profile.name.empty())
                    profile.name = social->name;
                if (profile.avatarUrl.empty())
                    profile.avatarUrl = social->avatarUrl;
            }
    }

    std::string getStorageName() const
    {
        return STORAGE_PREFIX + LocalStorage::fileNamePart(friendsClient->currentUserProfile().getPublicAccountId());
    }

    void load()
    {
        const std::string name = getStorageName();
        try
        {
            LocalStorage storage(name);
            if (storage.getContent().empty())
                return;
            // Parsed into locals and moved over only when complete: an exception halfway through
            // leaves both members as they were.
            FriendMap friends;
            SocialFriendMap social;
            HalveryFriendsStore::fromCacheText(storage.getContent(), friends, social);
            friendsByAccountId = std::move(friends);
            socialNetworkFriends = std::move(social);
        }
        catch (const std::exception& e)
        {
            lang::log::log(TAG, __FILE__, __func__, __LINE__, lang::log::ERROR,
                           "Friends cache \"%s\" dropped: %s", name.c_str(), e.what());
        }
    }

    // Writes both maps in full each time. A CloudServiceException ends here with a log line, so a
    // cache that cannot be written does not stop refresh from going on to the networks.
    void save() const
    {
        const std::string name = getStorageName();
        try
        {
            LocalStorage storage(name);
            storage.setContent(HalveryFriendsStore::toCacheText(friendsByAccountId, socialNetworkFriends));
            storage.save();
        }
        catch (const CloudServiceException& e)
        {
            lang::log::log(TAG, __FILE__, __func__, __LINE__, lang::log::ERROR,
                           "Friends cache \"%s\" not written: %s", name.c_str(), e.what());
        }
    }

    FriendMap friendsByAccountId;
    SocialFriendMap socialNetworkFriends;
    HalveryFriends* friendsClient;
    social::HalverySocialManager* socialManager;
    HalveryFriendsStore::RefreshedHandler onRefreshed;
    std::vector<lang::Ptr<lang::event::Link>> links;
    int32_t pendingSocialRequests = 0;
};

HalveryFriendsStore::HalveryFriendsStore(HalveryFriends* friendsClient, const RefreshedHandler& onRefreshed)
    : HalveryFriendsStore(friendsClient, &social::HalverySocialManager::getInstance(), onRefreshed)
{
}

HalveryFriendsStore::HalveryFriendsStore(HalveryFriends* friendsClient, social::HalverySocialManager* socialManager,
                                         const RefreshedHandler& onRefreshed)
    : m_impl(std::make_shared<HalveryFriendsStoreImpl>(friendsClient, socialManager, onRefreshed))
{
    m_impl->initialize();
}

HalveryFriendsStore::~HalveryFriendsStore() = default;

std::vector<const HalveryUser*> HalveryFriendsStore::getFriends(const std::set<std::string>& excludedAccountIds) const
{
    std::vector<const HalveryUser*> result;
    for (const auto& [accountId, user] : m_impl->friendsByAccountId)
        if (!excludedAccountIds.count(accountId))
            result.push_back(&user);
    return result;
}

const HalveryUser* HalveryFriendsStore::getFriend(const std::string& accountId) const
{
    auto found = m_impl->friendsByAccountId.find(accountId);
    return found == m_impl->friendsByAccountId.end() ? nullptr : &found->second;
}

std::vector<const HalverySocialNetworkProfile*> HalveryFriendsStore::getSocialNetworkFriends(
    int32_t network, int32_t maxCount, const std::set<std::string>& excludedUids) const
{
    std::vector<const HalverySocialNetworkProfile*> result;
    auto byNetwork = m_impl->socialNetworkFriends.find(network);
    if (byNetwork == m_impl->socialNetworkFriends.end())
        return result;
    for (const auto& [uid, profile] : byNetwork->second)
    {
        // The limit counts accepted profiles only. With maxCount 2, "a" excluded and uids a, b, c,
        // d, the loop skips a, takes b and c and stops at d. Testing maxCount > 0 first also keeps
        // a negative value from becoming a huge size_t.
        if (maxCount > 0 && result.size() >= static_cast<size_t>(maxCount))
            break;
        if (!excludedUids.count(uid))
            result.push_back(&profile);
    }
    return result;
}

// Writes flat arrays without the map keys. A network with no profiles leaves no trace in the text
// and is absent after loading.
std::string HalveryFriendsStore::toCacheText(const FriendMap& friends, const SocialFriendMap& social)
{
    util::JSON friendArray(util::JSON::ArrayType{});
    for (const auto& [accountId, user] : friends)
        friendArray.getArray().push_back(toJSON(user));
    util::JSON socialArray(util::JSON::ArrayType{});
    for (const auto& [network, byUid] : social)
        for (const auto& [uid, profile] : byUid)
            socialArray.getArray().push_back(toJSON(profile));
    util::JSON cache(util::JSON::ObjectType{});
    cache["friends"] = friendArray;
    cache["socialNetworkFriends"] = socialArray;
    return cache.toString();
}

void HalveryFriendsStore::fromCacheText(const std::string& text, FriendMap& friends, SocialFriendMap& social)
{
    util::JSON json;
    json.parse(text);
    if (!json.isObject())
        throw std::runtime_error("the cache is not a JSON object");
    // Reached only for a JSON object, so other text leaves the caller's maps untouched. An
    // exception from a record further down can leave them half filled.
    friends.clear();
    social.clear();
    if (json.hasArray("friends"))
        for (const util::JSON& element : json.getArray("friends"))
        {
            HalveryUser user = readHalveryUser(element);
            friends[user.accountId] = std::move(user);
        }
    if (json.hasArray("socialNetworkFriends"))
        for (const util::JSON& element : json.getArray("socialNetworkFriends"))
        {
            HalverySocialNetworkProfile profile = readSocialNetworkProfile(element);
            social[profile.provider][profile.id] = std::move(profile);
        }
}

} // namespace tmv::friends
