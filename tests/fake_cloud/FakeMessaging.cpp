#include "tests/fake_cloud/FakeMessaging.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace fakecloud
{

namespace
{

Answer status(int code)
{
    Answer answer;
    answer.status = code;
    answer.body = "";
    return answer;
}

std::string queryValue(const ReceivedRequest& request, const std::string& name)
{
    for (const auto& [key, value] : request.query)
    {
        if (key == name)
            return value;
    }
    return "";
}

nlohmann::json messageJson(const std::string& id, const std::string& from, const std::string& content)
{
    return {{"class", "message"}, {"id", id}, {"from", from}, {"sender", from}, {"content", content},
            {"timestamp", 1000}};
}

} // namespace

FakeMessaging::FakeMessaging(FakeCloud& cloud, const std::string& prefix) : m_cloud(cloud), m_prefix(prefix)
{
    const std::string push = (prefix.empty() ? "" : "/" + prefix) + "/push/1.0/";
    cloud.handle("POST", push + "register",
                 [this](const ReceivedRequest& request)
                 {
                     if (!m_cloud.issuer().honours(request.header("X-Access-Token")))
                         return status(401);
                     std::lock_guard<std::mutex> lock(m_lock);
                     for (const auto& [name, value] : request.form())
                     {
                         if (name == "messageToken")
                             m_tokens.push_back(value);
                     }
                     return status(200);
                 });
    cloud.handle("POST", push + "unregister",
                 [this](const ReceivedRequest& request)
                 {
                     if (!m_cloud.issuer().honours(request.header("X-Access-Token")))
                         return status(401);
                     std::lock_guard<std::mutex> lock(m_lock);
                     m_tokens.clear();
                     return status(200);
                 });
}

std::string FakeMessaging::root(const std::string& service) const
{
    return (m_prefix.empty() ? "" : "/" + m_prefix) + "/" + service + "/1.0/";
}

void FakeMessaging::serveActor(const std::string& service, const std::string& actorPath)
{
    const std::string key = service + "/" + actorPath;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_served.insert(key).second)
            return;
        m_actors[key];
    }
    const std::string base = root(service) + "actor/" + actorPath;
    m_cloud.handle("GET", base, [this, key](const ReceivedRequest& r) { return describe(r, key); });
    m_cloud.handle("DELETE", base, [this, key](const ReceivedRequest& r) { return remove(r, key); });
    m_cloud.handle("POST", base + "/message",
                   [this, key](const ReceivedRequest& r) { return store(r, key, queryValue(r, "wait") == "true"); });
    m_cloud.handle("DELETE", base + "/message", [this, key](const ReceivedRequest& r) { return erase(r, key); });
    m_cloud.handle("GET", base + "/message", [this, key](const ReceivedRequest& r) { return messages(r, key, ""); });
    m_cloud.handle("GET", base + "/message/unread",
                   [this, key](const ReceivedRequest& r) { return messages(r, key, "unread"); });
}

void FakeMessaging::serveOwnActors(const std::string& service, const std::string& kind,
                                   std::function<std::string(const ReceivedRequest&)> accountOf)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_ownService = service;
        m_ownKind = kind;
        m_accountOf = std::move(accountOf);
    }
    // Unknown callers get 401 from the gate (an empty key is no actor).
    const auto own = [this](const ReceivedRequest& r) { return ownKey(r); };
    const std::string base = root(service) + "actor/" + kind;
    m_cloud.handle("GET", base, [this, own](const ReceivedRequest& r) { return describe(r, own(r)); });
    m_cloud.handle("POST", base + "/message", [this, own](const ReceivedRequest& r)
                   { return store(r, own(r), queryValue(r, "wait") == "true"); });
    m_cloud.handle("DELETE", base + "/message", [this, own](const ReceivedRequest& r) { return erase(r, own(r)); });
    m_cloud.handle("GET", base + "/message", [this, own](const ReceivedRequest& r) { return messages(r, own(r), ""); });
    m_cloud.handle("GET", base + "/message/unread",
                   [this, own](const ReceivedRequest& r) { return messages(r, own(r), "unread"); });
}

void FakeMessaging::addOwner(const std::string& accountId)
{
    std::string service, kind;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        service = m_ownService;
        kind = m_ownKind;
    }
    if (!kind.empty() && !accountId.empty())
        serveActor(service, kind + "-" + accountId);
}

std::string FakeMessaging::ownKey(const ReceivedRequest& request) const
{
    std::function<std::string(const ReceivedRequest&)> accountOf;
    std::string service, kind;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        accountOf = m_accountOf;
        service = m_ownService;
        kind = m_ownKind;
    }
    const std::string account = accountOf ? accountOf(request) : "";
    return account.empty() ? "" : service + "/" + kind + "-" + account;
}

void FakeMessaging::serveOwnCursor(const std::string& cursor)
{
    const std::string path = root(m_ownService) + "actor/" + m_ownKind + "/message/" + cursor;
    m_cloud.handle("GET", path, [this, cursor](const ReceivedRequest& r) { return messages(r, ownKey(r), cursor); });
}

void FakeMessaging::serveCreation(const std::string& service, const std::string& kind)
{
    m_cloud.handle("POST", root(service) + "actor/" + kind,
                   [this, service, kind](const ReceivedRequest& r) { return create(r, service, kind); });
}

void FakeMessaging::moveActor(const std::string& service, const std::string& actorPath, const std::string& node)
{
    serveActor(service, actorPath);
    std::lock_guard<std::mutex> lock(m_lock);
    m_actors[service + "/" + actorPath].node = node;
}

void FakeMessaging::deliver(const std::string& service, const std::string& actorPath, const std::string& content)
{
    serveActor(service, actorPath);
    StoredMessage added;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        addMessage(m_actors[service + "/" + actorPath], "sender", content, added);
    }
    const std::string key = service + "/" + actorPath;
    m_cloud.handle("GET", root(service) + "actor/" + actorPath + "/message/" + added.cursor,
                   [this, key, cursor = added.cursor](const ReceivedRequest& r) { return messages(r, key, cursor); });
    bool own = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        own = !m_ownKind.empty() && service == m_ownService && actorPath.rfind(m_ownKind + "-", 0) == 0;
    }
    if (own)
        serveOwnCursor(added.cursor);
}

std::size_t FakeMessaging::messageCount(const std::string& service, const std::string& actorPath) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_actors.find(service + "/" + actorPath);
    return found == m_actors.end() ? 0 : found->second.messages.size();
}

std::vector<std::string> FakeMessaging::pushTokens() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_tokens;
}

Answer FakeMessaging::gate(const ReceivedRequest& request, const std::string& key) const
{
    if (!m_cloud.issuer().honours(request.header("X-Access-Token")))
        return status(401);
    const auto found = m_actors.find(key);
    if (found == m_actors.end())
        return status(404);
    if (!found->second.node.empty() && request.header("Node-Key") != found->second.node)
        return json(410, {{"node", found->second.node}});
    return status(0);
}

void FakeMessaging::addMessage(Actor& actor, const std::string& from, const std::string& content, StoredMessage& out)
{
    const int n = m_nextId++;
    out = StoredMessage{"m" + std::to_string(n), "c" + std::to_string(n), from, content};
    actor.messages.push_back(out);
}

Answer FakeMessaging::store(const ReceivedRequest& request, const std::string& key, bool ask)
{
    // Own actors name the sending account; the others keep "me".
    std::string ownPrefix;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_ownKind.empty())
            ownPrefix = m_ownService + "/" + m_ownKind + "-";
    }
    const bool own = !ownPrefix.empty() && key.rfind(ownPrefix, 0) == 0;
    std::string from = "me";
    if (own)
    {
        const std::string sender = ownKey(request);
        if (!sender.empty())
            from = sender.substr(ownPrefix.size());
    }
    StoredMessage added;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const Answer refused = gate(request, key);
        if (refused.status != 0)
            return refused;
        addMessage(m_actors[key], from, request.body, added);
    }
    const std::string actorPath = key.substr(key.find('/') + 1);
    const std::string service = key.substr(0, key.find('/'));
    m_cloud.handle("GET", root(service) + "actor/" + actorPath + "/message/" + added.cursor,
                   [this, key, cursor = added.cursor](const ReceivedRequest& r) { return messages(r, key, cursor); });
    if (own)
        serveOwnCursor(added.cursor);
    if (!ask)
        return json(202, {{"id", added.id}});
    return json(200, {{"id", added.id}, {"response", messageJson("r" + added.id, actorPath, added.content)}});
}

Answer FakeMessaging::messages(const ReceivedRequest& request, const std::string& key, const std::string& cursor)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const Answer refused = gate(request, key);
    if (refused.status != 0)
        return refused;
    Actor& actor = m_actors[key];
    const bool backwards = queryValue(request, "backwards") == "true";
    std::size_t from = 0, to = actor.messages.size();
    if (cursor == "unread")
    {
        from = actor.readUpTo;
        actor.readUpTo = to;
    }
    else if (!cursor.empty())
    {
        const auto at = std::find_if(actor.messages.begin(), actor.messages.end(),
                                     [&](const StoredMessage& m) { return m.cursor == cursor; });
        const std::size_t index = static_cast<std::size_t>(at - actor.messages.begin());
        if (backwards)
            to = index;
        else
            from = index;
    }
    const std::string amount = queryValue(request, "amount");
    if (!amount.empty())
    {
        const std::size_t limit = std::stoul(amount);
        if (to - from > limit)
        {
            if (backwards)
                from = to - limit;
            else
                to = from + limit;
        }
    }
    if (from >= to)
        return status(204);
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = from; i < to; ++i)
    {
        const StoredMessage& m = actor.messages[i];
        list.push_back({{"cursor", m.cursor}, {"message", messageJson(m.id, m.from, m.content)}});
    }
    return json(200, {{"messages", list}});
}

Answer FakeMessaging::erase(const ReceivedRequest& request, const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const Answer refused = gate(request, key);
    if (refused.status != 0)
        return refused;
    auto& messages = m_actors[key].messages;
    const std::string id = queryValue(request, "id");
    const auto at = std::find_if(messages.begin(), messages.end(), [&](const StoredMessage& m) { return m.id == id; });
    if (at == messages.end())
        return status(404);
    Actor& actor = m_actors[key];
    if (static_cast<std::size_t>(at - messages.begin()) < actor.readUpTo)
        --actor.readUpTo;
    messages.erase(at);
    return status(200);
}

Answer FakeMessaging::describe(const ReceivedRequest& request, const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const Answer refused = gate(request, key);
    if (refused.status != 0)
        return refused;
    return json(200, {{"ownerAccountId", "owner"},
                      {"entitySize", m_actors[key].messages.size()},
                      {"relations", nlohmann::json::array()},
                      {"properties", nlohmann::json::object()},
                      {"permissions", nlohmann::json::array()},
                      {"metadata", nullptr}});
}

Answer FakeMessaging::remove(const ReceivedRequest& request, const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const Answer refused = gate(request, key);
    if (refused.status != 0)
        return refused;
    m_actors.erase(key);
    return status(205);
}

Answer FakeMessaging::create(const ReceivedRequest& request, const std::string& service, const std::string& kind)
{
    if (!m_cloud.issuer().honours(request.header("X-Access-Token")))
        return status(401);
    std::string id;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        id = std::to_string(m_nextId++);
    }
    serveActor(service, kind + "-" + id);
    return json(201, {{"id", id}});
}

} // namespace fakecloud
