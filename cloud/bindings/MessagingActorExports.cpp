// The messaging actor family: one holder per script proxy key, one pooled
// messaging client per service name, and the trampolines that turn client
// results into calls of the scripts' callbacks with JSON texts. Results are
// matched to their holder by key and serial when they arrive, so a holder
// released or destroyed meanwhile drops them.

#include "cloud/bindings/HalveryBridge.h"
#include "cloud/bindings/MessagingExports.h"
#include "cloud/bindings/internal/MessageJson.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/identity/HalveryIdentity.h"
#include "cloud/messaging/Mailbox.h"
#include "cloud/messaging/MessagingClient.h"

#include <map>
#include <memory>
#include <vector>

namespace halvery::orvex::messaging
{

using tmv::messaging::ActorHandle;
using tmv::messaging::ActorInfo;
using tmv::messaging::ActorPermissions;
using tmv::messaging::Mailbox;
using tmv::messaging::Message;
using tmv::messaging::MessagingClient;

enum MailboxSynchPolicy : int32_t
{
    Automatic = 0,
    Manual = 1,
};

struct RequestSlots
{
    HalveryRequestHandler fetched = nullptr;
    HalveryRequestErrorHandler fetchError = nullptr;
    HalveryRequestHandler told = nullptr;
    HalveryRequestErrorHandler tellError = nullptr;
    HalveryRequestHandler received = nullptr;
    HalveryRequestHandler sent = nullptr;
    HalveryRequestErrorHandler askError = nullptr;
    HalveryRequestHandler queried = nullptr;
    HalveryRequestErrorHandler queryError = nullptr;
    HalveryMailFetched mailFetched = nullptr; // stored; the mailbox has no such notices
    HalveryMailSent mailSent = nullptr;
    HalveryMailError mailError = nullptr;
};

class QuilletProxyHolder;

struct BridgeState
{
    std::map<intptr_t, std::unique_ptr<QuilletProxyHolder>> holderMap;
    // Holders made for a key that already had one: they still report their
    // creation, until their key is released.
    std::vector<std::unique_ptr<QuilletProxyHolder>> unmapped;
    std::map<std::string, std::unique_ptr<MessagingClient>> clientPool;
    tmv::HalveryIdentity* poolIdentity = nullptr;
    HalveryActorCallbacks actorCallbacks{};
    RequestSlots slots;
    uint64_t nextSerial = 1;
    // Handles given to scripts; kept until the bridge is destroyed.
    std::vector<std::unique_ptr<ActorHandle>> handles;
};

BridgeState& state()
{
    static BridgeState s;
    return s;
}

// The pooled client of a service; null for an empty name or without an
// identity service. Clients made for an identity service that is gone are
// dropped first.
MessagingClient* getClientForService(const std::string& serviceName)
{
    BridgeState& s = state();
    tmv::HalveryIdentity* identity = Halvery::Orvex::bridgeIdentity();
    if (identity != s.poolIdentity)
    {
        s.clientPool.clear();
        s.poolIdentity = identity;
    }
    if (serviceName.empty() || !identity)
        return nullptr;
    auto found = s.clientPool.find(serviceName);
    if (found != s.clientPool.end())
        return found->second.get();
    auto client = std::make_unique<MessagingClient>(identity->getIdentityLevel2(), serviceName);
    return s.clientPool.emplace(serviceName, std::move(client)).first->second.get();
}

std::string text(const char* value)
{
    return value ? value : "";
}

util::JSON createJSONFromMessage(const Message& message)
{
    util::JSON object = Halvery::Orvex::messageFields(message);
    for (const auto& [key, value] : message.getMetadata())
        object[key] = value;
    return object;
}

util::JSON createJSONFromActorInfo(const ActorInfo& info)
{
    util::JSON object;
    object["messageCount"] = info.getEntitySize();
    object["ownerAccountId"] = info.getOwnerAccountId();
    if (!info.getRelations().empty())
        object["relations"] = util::JSON(info.getRelations());
    if (!info.getProperties().empty())
        object["properties"] = util::JSON(info.getProperties());
    const auto& permissions = info.getPermissions().getPermissions();
    if (!permissions.empty())
    {
        util::JSON levels;
        for (const auto& [accountId, level] : permissions)
            levels[accountId] = static_cast<int32_t>(level);
        object["permissions"] = levels;
    }
    return object;
}

// Throws for a text that is not a message object or has no content.
std::shared_ptr<Message> createMessageFromJson(const std::string& json)
{
    util::JSON root;
    root.parse(json);
    std::string type, id, cursor, creatorId, senderId, content;
    std::map<std::string, std::string> metadata;
    for (const auto& [name, value] : root.getObject())
    {
        if (name == "timestamp")
            value.getDouble();
        else if (name == "type")
            type = value.getString();
        else if (name == "cursor")
            cursor = value.getString();
        else if (name == "ID")
            id = value.getString();
        else if (name == "creatorId")
            creatorId = value.getString();
        else if (name == "senderId")
            senderId = value.getString();
        else if (name == "content")
            content = value.getString();
        else
            metadata[name] = value.getString();
    }
    if (content.empty())
        throw tmv::CloudServiceException("Message::Message: Invalid 'content' argument.", -1);
    return std::make_shared<Message>(type, id, cursor, creatorId, senderId, content, 0, metadata);
}

// Members with number values; an entry the permission set refuses is
// skipped.
ActorPermissions createPermissionsFromJson(const std::string& json)
{
    ActorPermissions permissions;
    if (json.empty())
        return permissions;
    try
    {
        util::JSON root;
        root.parse(json);
        for (const auto& [accountId, value] : root.getObject())
        {
            if (!value.isNumber())
                continue;
            try
            {
                permissions.setPermission(accountId, value.getInt());
            }
            catch (const tmv::CloudServiceException&)
            {
            }
        }
    }
    catch (const util::JSON::JSONException&)
    {
    }
    return permissions;
}

class QuilletProxyHolder
{
public:
    explicit QuilletProxyHolder(const HalveryActorDescriptor& descriptor)
        : m_serviceName(text(descriptor.serviceName)), m_key(descriptor.actorKey), m_serial(state().nextSerial++)
    {
        if (descriptor.nativeHandle)
            m_handle = *descriptor.nativeHandle;
    }

    intptr_t key() const { return m_key; }

    void createActor(const std::string& name, const ActorPermissions& permissions, const std::string& metadata)
    {
        MessagingClient* client = getClientForService(m_serviceName);
        if (!client)
            return;
        client->createActor(
            name, permissions, metadata,
            [key = m_key, serial = m_serial](long long, const ActorHandle& handle)
            {
                if (QuilletProxyHolder* holder = find(key, serial))
                    holder->onActorCreated(handle);
            },
            [key = m_key, serial = m_serial](long long, MessagingClient::ErrorCode code)
            {
                if (find(key, serial) && state().actorCallbacks.creationError)
                    state().actorCallbacks.creationError(key, code);
            });
    }

    void deleteActor()
    {
        MessagingClient* client = getClientForService(m_serviceName);
        if (!client)
            return;
        client->deleteActor(
            m_handle,
            [key = m_key, serial = m_serial](long long, const ActorHandle&)
            {
                if (find(key, serial) && state().actorCallbacks.deleted)
                    state().actorCallbacks.deleted(key);
            },
            [key = m_key, serial = m_serial](long long, MessagingClient::ErrorCode code)
            {
                if (find(key, serial) && state().actorCallbacks.deletionError)
                    state().actorCallbacks.deletionError(key, code);
            });
    }

    void fetchMessages(intptr_t requestId, const std::string& cursor, int32_t direction, uint32_t count)
    {
        MessagingClient* client = getClientForService(m_serviceName);
        if (!client)
            return;
        const long long id = client->fetch(
            m_handle, cursor, static_cast<MessagingClient::FetchDirection>(direction), count,
            [key = m_key, serial = m_serial](long long id, const std::vector<Message>& messages)
            {
                util::JSON::ArrayType array;
                for (const Message& message : messages)
                    array.push_back(createJSONFromMessage(message));
                deliverText(key, serial, id, state().slots.fetched, util::JSON(array).toString(), true);
            },
            errorHandler(&RequestSlots::fetchError));
        m_pendingRequests[id] = requestId;
    }

    void tellMessage(const std::string& messageJson, intptr_t requestId)
    {
        MessagingClient* client = getClientForService(m_serviceName);
        if (!client)
            return;
        std::shared_ptr<Message> message = parseMessage(messageJson);
        const long long id = client->tell(
            m_handle, message.get(),
            [key = m_key, serial = m_serial, message](long long id, Message& told)
            { deliverText(key, serial, id, state().slots.told, told.getId(), true); },
            errorHandler(&RequestSlots::tellError, message));
        m_pendingRequests[id] = requestId;
    }

    void askMessage(const std::string& messageJson, intptr_t requestId)
    {
        MessagingClient* client = getClientForService(m_serviceName);
        if (!client)
            return;
        std::shared_ptr<Message> message = parseMessage(messageJson);
        const long long id = client->ask(
            m_handle, message.get(),
            [key = m_key, serial = m_serial, message](long long id, Message& sent)
            { deliverText(key, serial, id, state().slots.sent, sent.getId(), false); },
            [key = m_key, serial = m_serial, message](long long id, const Message& reply)
            { deliverText(key, serial, id, state().slots.received, createJSONFromMessage(reply).toString(), true); },
            errorHandler(&RequestSlots::askError, message));
        m_pendingRequests[id] = requestId;
    }

    void queryActor(intptr_t requestId)
    {
        MessagingClient* client = getClientForService(m_serviceName);
        if (!client)
            return;
        const long long id = client->queryActor(
            m_handle,
            [key = m_key, serial = m_serial](long long id, const ActorInfo& info)
            { deliverText(key, serial, id, state().slots.queried, createJSONFromActorInfo(info).toString(), true); },
            errorHandler(&RequestSlots::queryError));
        m_pendingRequests[id] = requestId;
    }

    Mailbox* getActorMailbox(int32_t synchPolicy, int32_t /*cachingPolicy*/)
    {
        if (m_mailbox)
            return m_mailbox.get();
        tmv::HalveryIdentity* identity = Halvery::Orvex::bridgeIdentity();
        if (!identity)
            return nullptr;
        m_mailbox = std::make_unique<Mailbox>(identity->getIdentityLevel2());
        if (synchPolicy == Automatic)
            m_mailbox->startMonitoring();
        return m_mailbox.get();
    }

    ActorHandle& handle() { return m_handle; }

    static QuilletProxyHolder* find(intptr_t key, uint64_t serial)
    {
        BridgeState& s = state();
        auto found = s.holderMap.find(key);
        if (found != s.holderMap.end() && found->second->m_serial == serial)
            return found->second.get();
        for (auto& holder : s.unmapped)
            if (holder->m_key == key && holder->m_serial == serial)
                return holder.get();
        return nullptr;
    }

private:
    void onActorCreated(const ActorHandle& created)
    {
        m_handle = created;
        if (state().actorCallbacks.created)
            state().actorCallbacks.created(&m_handle, m_key, m_handle.getId().c_str());
    }

    // A message the script gave; one that cannot be read is refused at the
    // next update with the client's BadRequest, like other refused
    // arguments, by sending a null message.
    static std::shared_ptr<Message> parseMessage(const std::string& json)
    {
        try
        {
            return createMessageFromJson(json);
        }
        catch (const std::exception&)
        {
            return nullptr;
        }
    }

    MessagingClient::ErrorCallback errorHandler(HalveryRequestErrorHandler RequestSlots::*slot,
                                                std::shared_ptr<Message> message = nullptr)
    {
        return [key = m_key, serial = m_serial, slot, message](long long id, MessagingClient::ErrorCode code)
        {
            QuilletProxyHolder* holder = find(key, serial);
            HalveryRequestErrorHandler handler = state().slots.*slot;
            if (!holder || !handler)
                return;
            auto pending = holder->m_pendingRequests.find(id);
            if (pending == holder->m_pendingRequests.end())
                return;
            const intptr_t requestId = pending->second;
            handler(key, requestId, code);
            eraseRequest(key, serial, id);
        };
    }

    static void deliverText(intptr_t key, uint64_t serial, long long id, HalveryRequestHandler handler,
                            const std::string& text, bool final)
    {
        QuilletProxyHolder* holder = find(key, serial);
        if (!holder || !handler)
            return;
        auto pending = holder->m_pendingRequests.find(id);
        if (pending == holder->m_pendingRequests.end())
            return;
        const intptr_t requestId = pending->second;
        handler(key, requestId, text.c_str());
        if (final)
            eraseRequest(key, serial, id);
    }

    // The callback may have released the holder or started new requests.
    static void eraseRequest(intptr_t key, uint64_t serial, long long id)
    {
        if (QuilletProxyHolder* holder = find(key, serial))
            holder->m_pendingRequests.erase(id);
    }

    std::string m_serviceName;
    intptr_t m_key;
    uint64_t m_serial;
    ActorHandle m_handle;
    std::unique_ptr<Mailbox> m_mailbox;
    std::map<long long, intptr_t> m_pendingRequests;
};

QuilletProxyHolder* holderFor(intptr_t key)
{
    auto found = state().holderMap.find(key);
    return found == state().holderMap.end() ? nullptr : found->second.get();
}

void destroyMessagingBridge()
{
    BridgeState& s = state();
    s.holderMap.clear();
    s.unmapped.clear();
    s.clientPool.clear();
    s.poolIdentity = nullptr;
}

} // namespace halvery::orvex::messaging

using namespace halvery::orvex::messaging;

extern "C" {

void _halvery_messaging_set_actor_callbacks(const HalveryActorCallbacks* callbacks)
{
    if (callbacks)
        state().actorCallbacks = *callbacks;
}

tmv::messaging::ActorHandle* _halvery_messaging_create_actor_handle(HalveryActorDescriptor* descriptor)
{
    if (!descriptor)
        return nullptr;
    state().handles.push_back(std::make_unique<ActorHandle>(text(descriptor->actorName), text(descriptor->actorId)));
    ActorHandle* handle = state().handles.back().get();
    descriptor->nativeHandle = handle;
    state().holderMap.emplace(descriptor->actorKey, std::make_unique<QuilletProxyHolder>(*descriptor));
    return handle;
}

void _halvery_messaging_create_remote_actor(HalveryActorDescriptor* descriptor, const char* permissionsJson)
{
    if (!descriptor)
        return;
    auto holder = std::make_unique<QuilletProxyHolder>(*descriptor);
    QuilletProxyHolder* created = holder.get();
    if (!state().holderMap.emplace(descriptor->actorKey, std::move(holder)).second)
    {
        holder = std::make_unique<QuilletProxyHolder>(*descriptor);
        created = holder.get();
        state().unmapped.push_back(std::move(holder));
    }
    created->createActor(text(descriptor->actorName), createPermissionsFromJson(text(permissionsJson)), "");
}

void _halvery_messaging_delete_remote_actor(intptr_t actorKey)
{
    if (QuilletProxyHolder* holder = holderFor(actorKey))
        holder->deleteActor();
}

void _halvery_messaging_release_actor(intptr_t actorKey)
{
    BridgeState& s = state();
    s.holderMap.erase(actorKey);
    std::erase_if(s.unmapped, [actorKey](const auto& holder) { return holder->key() == actorKey; });
}

void _halvery_messaging_set_fetch_callbacks(HalveryRequestHandler fetched, HalveryRequestErrorHandler error)
{
    state().slots.fetched = fetched;
    state().slots.fetchError = error;
}

void _halvery_messaging_fetch_message(intptr_t actorKey, intptr_t requestId, const char* cursor, int32_t direction,
                                      uint32_t count)
{
    if (QuilletProxyHolder* holder = holderFor(actorKey))
        holder->fetchMessages(requestId, text(cursor), direction, count);
}

void _halvery_messaging_set_tell_callbacks(HalveryRequestHandler told, HalveryRequestErrorHandler error)
{
    state().slots.told = told;
    state().slots.tellError = error;
}

void _halvery_messaging_tell_message(intptr_t actorKey, intptr_t requestId, const char* messageJson)
{
    QuilletProxyHolder* holder = holderFor(actorKey);
    if (holder && messageJson)
        holder->tellMessage(messageJson, requestId);
}

void _halvery_messaging_set_ask_callbacks(HalveryRequestHandler received, HalveryRequestHandler sent,
                                          HalveryRequestErrorHandler error)
{
    state().slots.received = received;
    state().slots.sent = sent;
    state().slots.askError = error;
}

void _halvery_messaging_ask_message(intptr_t actorKey, intptr_t requestId, const char* messageJson)
{
    QuilletProxyHolder* holder = holderFor(actorKey);
    if (holder && messageJson)
        holder->askMessage(messageJson, requestId);
}

void _halvery_messaging_set_actor_query_callbacks(HalveryRequestHandler queried, HalveryRequestErrorHandler error)
{
    state().slots.queried = queried;
    state().slots.queryError = error;
}

void _halvery_messaging_query_actor(intptr_t actorKey, intptr_t requestId)
{
    if (QuilletProxyHolder* holder = holderFor(actorKey))
        holder->queryActor(requestId);
}

void _halvery_messaging_set_mailbox_callbacks(HalveryMailFetched fetched, HalveryMailSent sent, HalveryMailError error)
{
    state().slots.mailFetched = fetched;
    state().slots.mailSent = sent;
    state().slots.mailError = error;
}

tmv::messaging::Mailbox* _halvery_messaging_create_mailbox(intptr_t actorKey, int32_t synchPolicy,
                                                            int32_t cachingPolicy)
{
    QuilletProxyHolder* holder = holderFor(actorKey);
    return holder ? holder->getActorMailbox(synchPolicy, cachingPolicy) : nullptr;
}

int64_t _halvery_messaging_mailbox_send(intptr_t, const char*)
{
    return 0;
}

void _halvery_messaging_mailbox_sync(intptr_t actorKey)
{
    if (QuilletProxyHolder* holder = holderFor(actorKey))
        if (Mailbox* mailbox = holder->getActorMailbox(Automatic, 0))
            mailbox->sync();
}

void _halvery_messaging_mailbox_startMonitoring(intptr_t actorKey)
{
    if (QuilletProxyHolder* holder = holderFor(actorKey))
        if (Mailbox* mailbox = holder->getActorMailbox(Automatic, 0))
            mailbox->startMonitoring();
}

void _halvery_messaging_mailbox_stopMonitoring(intptr_t actorKey)
{
    if (QuilletProxyHolder* holder = holderFor(actorKey))
        if (Mailbox* mailbox = holder->getActorMailbox(Automatic, 0))
            mailbox->stopMonitoring();
}

void _halvery_messaging_destroy()
{
    destroyMessagingBridge();
}
}
