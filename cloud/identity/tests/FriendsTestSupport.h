/*
 * Stands in for the networks by answering from `accounts` and `loggedIn`. The login, profile and
 * friends requests are recorded at once, then hand a closure to answer(), which runs it
 * immediately or queues it in `held` for release(). The closures look up the account only when
 * they run, so a test can still change the script while an answer is waiting. They keep a pointer
 * to this object, which must therefore outlive them.
 */
#pragma once

// Shared by the friends tests: a social manager whose networks answer from
// a script the test writes, at once or when the test releases them.

#include "cloud/socialnetwork/SocialManager.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace friendstest
{

class ScriptedSocialManager : public social::HalverySocialManager
{
public:
    // The defaults describe a network where everything succeeds, so a test sets only what should
    // fail. A service without an entry gets these defaults on first lookup.
    struct Account
    {
        std::string userId;
        std::string name;
        std::string imageUrl;
        bool loginGranted = true;
        bool profileFails = false;
        bool friendsFail = false;
        std::vector<social::User> friends;
    };

    void configure(const std::vector<social::SocialService>& services) override { configured = services; }
    bool isLoggedIn(social::SocialService service) override { return loggedIn.count(service) > 0; }
    // Takes effect immediately even while `hold` is set, so a profile answer still waiting will
    // then report an error.
    void logout(social::SocialService service) override
    {
        loggedIn.erase(service);
        ++logouts;
    }
    void login(social::SocialService service, const social::LoginCallback& callback) override
    {
        ++logins;
        // Service and callback are captured by value, because the closure may run long after the
        // caller's arguments are gone.
        answer(
            [this, service, callback]
            {
                const bool granted = accounts[service].loginGranted;
                if (granted)
                    loggedIn.insert(service);
                callback(granted, "");
            });
    }
    void getUserProfile(social::SocialService service, const social::GetUserProfileCallback& callback) override
    {
        ++profileReads;
        answer(
            [this, service, callback]
            {
                social::GetUserProfileResponse response;
                response.service = service;
                const Account& account = accounts[service];
                // A profile needs a login as well as a working script; getFriends below does not
                // look at the login.
                response.code = loggedIn.count(service) && !account.profileFails ? social::Success : social::Error;
                if (response.code == social::Success)
                {
                    response.user.userId = account.userId;
                    response.user.name = account.name;
                    response.user.profileImageURL = account.imageUrl;
                    // Derived from the user id, so a test can tell whose token it got: id "7"
                    // gives "token-7".
                    response.accessToken = "token-" + account.userId;
                }
                callback(response);
            });
    }
    void getFriends(const social::GetFriendsRequest& request, social::SocialService service,
                    const social::GetFriendsCallback& callback) override
    {
        friendRequests.emplace_back(service, request.getFriendsType);
        answer(
            [this, service, callback]
            {
                social::GetFriendsResponse response;
                response.service = service;
                const Account& account = accounts[service];
                response.code = account.friendsFail ? social::Error : social::Success;
                if (!account.friendsFail)
                    response.friends = account.friends;
                callback(response);
            });
    }

    // Answers wait in `held` while `hold` is set.
    void release()
    {
        // The queue is emptied before the calls run, because a callback may make a new request.
        // With `hold` still set, that one is added to `held` and waits for the next release()
        // instead of disturbing this loop.
        auto waiting = std::move(held);
        held.clear();
        for (auto& call : waiting)
            call();
    }

    static social::User user(const std::string& id, const std::string& name = "", const std::string& userName = "",
                             const std::string& image = "")
    {
        social::User u;
        u.userId = id;
        u.name = name;
        u.userName = userName;
        u.profileImageURL = image;
        return u;
    }

    std::map<social::SocialService, Account> accounts;
    std::set<social::SocialService> loggedIn;
    std::vector<social::SocialService> configured;
    std::vector<std::pair<social::SocialService, social::GetFriendsType>> friendRequests;
    int logins = 0;
    int logouts = 0;
    int profileReads = 0;
    // Clearing this affects later requests only; answers already queued still need release().
    bool hold = false;
    std::vector<std::function<void()>> held;

private:
    // Without `hold` the callback runs before the request method returns, so callers meet both
    // immediate and delayed answers.
    void answer(std::function<void()> call)
    {
        if (hold)
            held.push_back(std::move(call));
        else
            call();
    }
};

} // namespace friendstest
