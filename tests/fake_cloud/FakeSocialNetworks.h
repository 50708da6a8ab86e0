#pragma once

// The social networks' HTTP APIs on the fake cloud, each under its own base
// address: the Graph API below "graph", Weibo's REST API below "weibo" and
// Twitter's below "twitter". Graph and Weibo requests must carry the
// network's access token; every Twitter request must carry an OAuth 1.0
// HMAC-SHA1 signature, checked here by a verifier of the fake's own.
// Test support only.

#include "tests/fake_cloud/FakeCloud.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace fakecloud
{

class FakeSocialNetworks
{
public:
    struct Settings
    {
        std::string graphToken = "graph-token";
        std::string graphUserId = "fb-100";
        std::string graphUserName = "Player One";
        std::string graphUserLogin = "player.one";
        std::vector<std::string> graphFriendIds = {"fb-201", "fb-202"};
        std::string weiboToken = "weibo-token";
        std::string weiboUserId = "wb-300";
        std::vector<std::string> weiboFriendIds = {"wb-401", "wb-402"};
        std::string twitterConsumerKey = "twitterconsumerkey000";
        std::string twitterConsumerSecret = "twitterconsumersecret00000000000000000000";
        std::vector<std::string> twitterFriendIds = {"501", "502", "503"};
    };

    FakeSocialNetworks(FakeCloud& cloud, Settings settings);
    FakeSocialNetworks(const FakeSocialNetworks&) = delete;
    FakeSocialNetworks& operator=(const FakeSocialNetworks&) = delete;

    // Twitter requests whose signature did not verify (each answered 401).
    int twitterSignatureFailures() const;

    // The verifier: true when `authorization` signs the request.
    static bool verifyOAuth1(const std::string& method, const std::string& baseUri, const Pairs& requestParameters,
                             const std::string& authorization, const std::string& consumerKey,
                             const std::string& consumerSecret, const std::string& tokenSecret);

private:
    void serveGraph(FakeCloud& cloud);
    void serveWeibo(FakeCloud& cloud);
    void serveTwitter(FakeCloud& cloud);
    bool twitterSigned(const ReceivedRequest& request, const Pairs& parameters);

    Settings m_settings;
    // What the client signs: the scheme the cloud serves (http or https).
    std::string m_scheme;
    mutable std::mutex m_lock;
    int m_signatureFailures = 0;
    int m_nextPost = 1;
    std::set<std::string> m_statuses;
};

} // namespace fakecloud
