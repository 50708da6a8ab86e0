/*
 * Serves the profile, network connection and friends routes of one account on a FakeCloud, from
 * state that tests set and read back. The route handlers and the public methods share one State,
 * guarded by its m_lock. Whatever changes the account's links also hands the rebuilt profile to
 * the cloud, so the session's profile and the profile route agree. Uploaded network ids are just
 * recorded: the friend list comes from setFriends() alone.
 */
#include "tests/fake_cloud/FakeFriends.h"

#include <nlohmann/json.hpp>

namespace fakecloud
{

namespace
{

nlohmann::json linksJson(const std::map<std::string, std::string>& links)
{
    // Starts as an array, so that no links give [] and not null. The map yields the entries sorted
    // by provider.
    nlohmann::json array = nlohmann::json::array();
    for (const auto& [provider, id] : links)
        array.push_back({{"provider", provider}, {"id", id}});
    return array;
}

} // namespace

// Held by shared pointer, with a copy in each handler, so a handler can still run after the
// FakeFriends object is gone. The cloud is held by reference and must outlive its use here.
struct FakeFriends::State
{
    State(FakeCloud& cloud, const std::string& publicAccountId) : cloud(cloud), publicAccountId(publicAccountId) {}

    // With m_lock held.
    std::string ownProfile() const
    {
        // Public id "7" gives the account id "account-7".
        return nlohmann::json{{"accountId", "account-" + publicAccountId},
                              {"publicAccountId", publicAccountId},
                              {"socialNetworks", linksJson(m_links)}}
            .dump();
    }
    // Needs m_lock held, as ownProfile() reads m_links. Keeping it held from the change to the
    // publication also stops an older profile from overwriting a newer one.
    void publishProfile() { cloud.setSessionProfile(ownProfile()); }

    FakeCloud& cloud;
    const std::string publicAccountId;
    mutable std::mutex m_lock;
    std::vector<Friend> m_friends;
    // Provider to network id, so an account has at most one link per provider.
    std::map<std::string, std::string> m_links;
    // Provider to the one id that connect refuses for it.
    std::map<std::string, std::string> m_claimed;
    // Provider to the ids of its latest upload.
    std::map<std::string, std::vector<std::string>> m_uploads;
};

FakeFriends::FakeFriends(FakeCloud& cloud, const std::string& prefix, const std::string& publicAccountId)
    : m_state(std::make_shared<State>(cloud, publicAccountId))
{
    // Prefix "api" gives "/api/identity/".
    const std::string base = "/" + prefix + "/identity/";
    State* self = m_state.get();
    {
        // The first profile, still without links, is published before the routes are added.
        std::lock_guard<std::mutex> lock(self->m_lock);
        self->publishProfile();
    }
    cloud.handle("GET", base + "3.0/profile/own",
                 [state = m_state](const ReceivedRequest&)
                 {
                     std::lock_guard<std::mutex> lock(state->m_lock);
                     Answer answer;
                     answer.body = state->ownProfile();
                     return answer;
                 });
    cloud.handle("POST", base + "2.0/external/connect",
                 [state = m_state](const ReceivedRequest& request)
                 {
                     // The false makes a parse error yield a discarded value instead of an
                     // exception. That value is no object, so bad JSON ends in the 400 below.
                     const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
                     if (!body.is_object() || !body.contains("externalAttributes"))
                         return json(400, {{"error", "bad connection"}});
                     const std::string provider = body.value("provider", "");
                     // The body is const, and operator[] on a const object needs the key to exist,
                     // which the contains() check above ensures.
                     const std::string id = body["externalAttributes"].value("userId", "");
                     std::lock_guard<std::mutex> lock(state->m_lock);
                     const auto claimed = state->m_claimed.find(provider);
                     // Refuses an empty provider or id as well as a claimed pair. After
                     // claimElsewhere("p", "7"), connecting p with 7 gets 409, while p with 8 is
                     // linked.
                     if (provider.empty() || id.empty() || (claimed != state->m_claimed.end() && claimed->second == id))
                         return json(409, {{"error", "network account not available"}});
                     // Connecting a provider again replaces its earlier id.
                     state->m_links[provider] = id;
                     state->publishProfile();
                     return json(200, nlohmann::json::object());
                 });
    cloud.handle("POST", base + "2.0/external/disconnect",
                 [state = m_state](const ReceivedRequest& request)
                 {
                     std::string provider;
                     for (const auto& [name, value] : request.form())
                         if (name == "provider")
                             provider = value;
                     std::lock_guard<std::mutex> lock(state->m_lock);
                     // erase() returns the number of entries removed, so it is lookup and removal
                     // in one. A form without a provider searches for the empty name.
                     if (!state->m_links.erase(provider))
                         return json(404, {{"error", "not connected"}});
                     state->publishProfile();
                     return json(200, nlohmann::json::object());
                 });
    cloud.handle("POST", base + "2.0/friends",
                 [state = m_state](const ReceivedRequest& request)
                 {
                     std::vector<std::string> ids;
                     std::string provider;
                     for (const auto& [name, value] : request.form())
                     {
                         // The form repeats networkId for each friend. Storing after the loop
                         // makes the place of networkProvider in the form irrelevant: ids 1 and 2
                         // with provider p are stored as p: {1, 2}.
                         if (name == "networkId")
                             ids.push_back(value);
                         else if (name == "networkProvider")
                             provider = value;
                     }
                     std::lock_guard<std::mutex> lock(state->m_lock);
                     // Replaces the provider's previous upload; an empty upload leaves an empty
                     // list, not a missing entry.
                     state->m_uploads[provider] = ids;
                     return json(200, nlohmann::json::object());
                 });
    cloud.handle("GET", base + "2.0/friends",
                 [state = m_state](const ReceivedRequest&)
                 {
                     std::lock_guard<std::mutex> lock(state->m_lock);
                     nlohmann::json list = nlohmann::json::array();
                     for (const Friend& f : state->m_friends)
                     {
                         nlohmann::json networks = nlohmann::json::array();
                         // The id's key is "networkId" here but "id" in the profile, so
                         // linksJson() does not fit.
                         for (const auto& [provider, id] : f.links)
                             networks.push_back({{"networkId", id}, {"provider", provider}});
                         list.push_back({{"id", f.accountId}, {"socialNetworks", networks}});
                     }
                     return json(200, {{"socialFriends", list}});
                 });
    cloud.handle("POST", base + "2.0/profile/search",
                 [state = m_state](const ReceivedRequest& request)
                 {
                     std::lock_guard<std::mutex> lock(state->m_lock);
                     Answer answer;
                     for (const auto& [name, value] : request.form())
                     {
                         if (name != "publicAccountId")
                             continue;
                         // The answer is one JSON object per line, not an array, in the order of
                         // the requested ids. Unknown ids add no line, so a search without a match
                         // answers 200 or whatever status Answer starts with, and an empty body.
                         for (const Friend& f : state->m_friends)
                             if (f.accountId == value)
                                 answer.body += nlohmann::json{{"publicAccountId", f.accountId},
                                                               {"personal", {{"nickName", f.nickName}}}}
                                                    .dump() +
                                                "\n";
                     }
                     return answer;
                 });
}

// Replaces the whole list. The own profile does not contain friends, so nothing is published.
void FakeFriends::setFriends(const std::vector<Friend>& friends)
{
    std::lock_guard<std::mutex> lock(m_state->m_lock);
    m_state->m_friends = friends;
}

// Sets the link directly, without the claim check that the connect route makes.
void FakeFriends::link(const std::string& provider, const std::string& networkId)
{
    std::lock_guard<std::mutex> lock(m_state->m_lock);
    m_state->m_links[provider] = networkId;
    m_state->publishProfile();
}

// Affects later connect requests; a link that already exists stays. A second claim for the same
// provider replaces the first.
void FakeFriends::claimElsewhere(const std::string& provider, const std::string& networkId)
{
    std::lock_guard<std::mutex> lock(m_state->m_lock);
    m_state->m_claimed[provider] = networkId;
}

// Returns a copy made under the lock, so the caller can walk it while requests keep coming in.
std::map<std::string, std::string> FakeFriends::links() const
{
    std::lock_guard<std::mutex> lock(m_state->m_lock);
    return m_state->m_links;
}

std::map<std::string, std::vector<std::string>> FakeFriends::uploads() const
{
    std::lock_guard<std::mutex> lock(m_state->m_lock);
    return m_state->m_uploads;
}

} // namespace fakecloud
