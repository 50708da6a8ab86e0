#pragma once

// The identity service's friends routes on the fake cloud, with state: the
// player's account and its links to social-network accounts, and the
// account's friends. "external/connect" links (and answers 409 when the
// network account is linked to another player), "external/disconnect"
// unlinks, "friends" lists the friends (GET) or records uploaded friend ids
// (POST), "profile/search" finds the friends' public profiles and
// "profile/own" answers the account with its links; the session login
// answers the same account. Test support only.

#include "tests/fake_cloud/FakeCloud.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fakecloud
{

class FakeFriends
{
public:
    struct Friend
    {
        std::string accountId;
        std::string nickName;                  // answered by the profile search
        std::map<std::string, std::string> links; // provider -> network id
    };

    FakeFriends(FakeCloud& cloud, const std::string& prefix, const std::string& publicAccountId);
    FakeFriends(const FakeFriends&) = delete;
    FakeFriends& operator=(const FakeFriends&) = delete;

    void setFriends(const std::vector<Friend>& friends);
    // Links the account as if an earlier connection had.
    void link(const std::string& provider, const std::string& networkId);
    // A network account that belongs to another player: connecting it fails.
    void claimElsewhere(const std::string& provider, const std::string& networkId);
    std::map<std::string, std::string> links() const;
    // Friend ids uploaded per provider, the latest upload of each.
    std::map<std::string, std::vector<std::string>> uploads() const;

private:
    // Shared with the routes, which may still answer after this object went.
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace fakecloud
