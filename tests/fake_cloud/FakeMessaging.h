#pragma once

// The messaging and push services of the fake cloud, below a prefix,
// version "1.0". Actors are served by name: their messages (tell 202, ask
// 200 with a reply echoing the content, fetch forwards or backwards from a
// cursor or "unread", delete 200), their description (GET 200) and their
// deletion (205); a creation under a kind answers 201 with a new id and
// serves the new actor. A moved actor answers 410 {"node": ...} until a
// request carries "Node-Key" with that node. The push routes answer 200 and
// keep the registered tokens. Requests without an honoured access token
// get 401.

#include "tests/fake_cloud/FakeCloud.h"

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace fakecloud
{

class FakeMessaging
{
public:
    FakeMessaging(FakeCloud& cloud, const std::string& prefix);

    // The actor "kind" or "kind-id" of a service: its message, description
    // and deletion routes.
    void serveActor(const std::string& service, const std::string& actorPath);
    // POST "actor/<kind>" creates "kind-<n>" (n = 1, 2, ...).
    void serveCreation(const std::string& service, const std::string& kind);
    // Answers 410 with the node until a request names it.
    void moveActor(const std::string& service, const std::string& actorPath, const std::string& node);
    // Every account's own actor "<kind>-<account>", reached by its owner as
    // "<kind>" too (the inbox "u"): routes for an account are served once
    // `addOwner` names it. Messages sent to one carry the sender's account.
    void serveOwnActors(const std::string& service, const std::string& kind,
                        std::function<std::string(const ReceivedRequest&)> accountOf);
    void addOwner(const std::string& accountId);
    // Adds a message from another sender, as the service would store it.
    void deliver(const std::string& service, const std::string& actorPath, const std::string& content);
    std::size_t messageCount(const std::string& service, const std::string& actorPath) const;
    // Tokens registered and not unregistered since.
    std::vector<std::string> pushTokens() const;

private:
    struct StoredMessage
    {
        std::string id;
        std::string cursor;
        std::string from;
        std::string content;
    };
    struct Actor
    {
        std::vector<StoredMessage> messages;
        std::size_t readUpTo = 0;
        std::string node;
    };

    Answer messages(const ReceivedRequest& request, const std::string& key, const std::string& cursor);
    Answer store(const ReceivedRequest& request, const std::string& key, bool ask);
    Answer erase(const ReceivedRequest& request, const std::string& key);
    Answer describe(const ReceivedRequest& request, const std::string& key);
    Answer remove(const ReceivedRequest& request, const std::string& key);
    Answer create(const ReceivedRequest& request, const std::string& service, const std::string& kind);
    // 401 or 410 when the request may not reach the actor; status 0 when it may.
    Answer gate(const ReceivedRequest& request, const std::string& key) const;
    void addMessage(Actor& actor, const std::string& from, const std::string& content, StoredMessage& out);
    std::string root(const std::string& service) const;
    // The key of the caller's own actor for a request to "<kind>"; "" when
    // the request names no account.
    std::string ownKey(const ReceivedRequest& request) const;
    // Serves "<kind>/message/<cursor>" for the owner's view of a message.
    void serveOwnCursor(const std::string& cursor);

    FakeCloud& m_cloud;
    std::string m_prefix;
    mutable std::mutex m_lock;
    std::map<std::string, Actor> m_actors; // service + "/" + actor path
    std::set<std::string> m_served;
    std::vector<std::string> m_tokens;
    int m_nextId = 1;
    std::string m_ownService;
    std::string m_ownKind;
    std::function<std::string(const ReceivedRequest&)> m_accountOf;
};

} // namespace fakecloud
