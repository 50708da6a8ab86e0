#include "cloud/messaging/MessagingClient.h"

#include "cloud/core/encoding/StringUtils.h"
#include "cloud/core/identity/IdentityLevel2.h"
#include "cloud/core/profiles/UserProfile.h"
#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/messaging/MessagingJsonParser.h"
#include "cloud/messaging/internal/MessagingClientImpl.h"
#include "cloud/storage/LocalStorage.h"

#include <condition_variable>
#include <mutex>

namespace tmv::messaging
{

namespace
{

// Clients of one account share its node store; their read-modify-write
// cycles take turns.
std::recursive_mutex g_nodeStoreLock;

const char INDEX_HEADER[] = "Node-Key: _index";

net::HttpResponse send(Identity& identity, const HalveryRequest& request, const char* method)
{
    NetworkAccessProxy& proxy = CloudNetworkAccessProxy::getInstance();
    if (method[0] == 'G')
        return executeAuthorizedGet(proxy, identity, request, Identity::RequireOwnToken);
    if (method[0] == 'D')
        return executeAuthorizedDelete(proxy, identity, request, Identity::RequireOwnToken);
    return executeAuthorizedSend(proxy, identity, request, Identity::RequireOwnToken);
}

} // namespace

// --- the public handle

MessagingClient::MessagingClient(IdentityLevel2* identity, const std::string& serviceName)
    : m_impl(std::make_unique<MessagingClientImpl>(identity, serviceName))
{
}

MessagingClient::~MessagingClient() = default;

long long MessagingClient::tell(const ActorHandle& handle, Message* message, const MessageCallback& onTold,
                                const ErrorCallback& onError)
{
    return m_impl->tell(handle, message, onTold, onError);
}

long long MessagingClient::ask(const ActorHandle& handle, Message* message, const MessageCallback& onSent,
                               const ReplyCallback& onReply, const ErrorCallback& onError)
{
    return m_impl->ask(handle, message, onSent, onReply, onError);
}

long long MessagingClient::fetch(const ActorHandle& handle, const std::string& cursor, FetchDirection direction,
                                 uint32_t amount, const FetchedCallback& onFetched, const ErrorCallback& onError)
{
    return m_impl->fetch(handle, cursor, direction, amount, onFetched, onError);
}

long long MessagingClient::deleteMessage(const ActorHandle& handle, const std::string& messageId,
                                         const DeletedMessageCallback& onMessageDeleted, const ErrorCallback& onError)
{
    return m_impl->deleteMessage(handle, messageId, onMessageDeleted, onError);
}

long long MessagingClient::createActor(const std::string& name, const ActorPermissions& permissions,
                                       const std::string& metadata, const HandleCallback& onCreated,
                                       const ErrorCallback& onError)
{
    return m_impl->createActor(name, permissions, metadata, 0, 0, onCreated, onError);
}

long long MessagingClient::deleteActor(const ActorHandle& handle, const HandleCallback& onDeleted,
                                       const ErrorCallback& onError)
{
    return m_impl->deleteActor(handle, onDeleted, onError);
}

long long MessagingClient::queryActor(const ActorHandle& handle, const QueriedCallback& onQueried,
                                      const ErrorCallback& onError)
{
    return m_impl->queryActor(handle, onQueried, onError);
}

// --- construction

struct MessagingClientImpl::PauseState
{
    std::mutex lock;
    std::condition_variable wake;
    bool stopping = false;
};

MessagingClientImpl::MessagingClientImpl(IdentityLevel2* identity, const std::string& serviceName)
    : m_serviceName(serviceName), m_identity(identity), m_dispatcher(new TaskDispatcher()),
      m_pause(std::make_shared<PauseState>())
{
    if (identity == nullptr)
        throw CloudServiceException("MessagingClient::MessagingClient: Invalid 'identity' argument.", -1);
    if (serviceName.empty())
        throw CloudServiceException("MessagingClient::MessagingClient: Invalid 'serviceName' argument.", -1);
    m_deliveryLink = lang::event::listen(m_deliveryEvent, [](std::function<void()> call) { call(); });
}

MessagingClientImpl::~MessagingClientImpl()
{
    m_deliveryLink = nullptr;
    {
        // A request pausing between redirects gives up rather than wait for
        // update time that may never come.
        std::lock_guard<std::mutex> lock(m_pause->lock);
        m_pause->stopping = true;
    }
    m_pause->wake.notify_all();
    m_dispatcher = nullptr;
}

// --- request stage

long long MessagingClientImpl::start(bool valid, const ActorHandle& handle,
                                     const MessagingClient::ErrorCallback& onError,
                                     const std::function<Work(long long, const ActorHandle&)>& makeWork)
{
    const long long id = ++m_requestCounter;
    if (!valid)
    {
        postError(onError, id, MessagingClient::BadRequest);
        return id;
    }
    const ActorHandle captured = handle;
    m_dispatcher->enqueue(
        [this, id, captured, onError, makeWork]
        {
            ActorHandle target = captured;
            request(makeWork(id, target), id, target, onError);
        });
    return id;
}

void MessagingClientImpl::deliver(std::function<void()> call)
{
    lang::event::post(m_deliveryEvent, std::move(call));
}

void MessagingClientImpl::postError(const MessagingClient::ErrorCallback& onError, long long id,
                                    MessagingClient::ErrorCode code)
{
    if (onError)
        deliver([onError, id, code] { onError(id, code); });
}

MessagingClient::ErrorCode MessagingClientImpl::mapErrorCode(int code)
{
    switch (code)
    {
    case 205:
        return MessagingClient::ResetContent;
    case 400:
        return MessagingClient::BadRequest;
    case 403:
        return MessagingClient::Forbidden;
    case -1:
        return MessagingClient::NetworkError;
    default:
        return MessagingClient::OtherError;
    }
}

bool MessagingClientImpl::pause()
{
    auto state = m_pause;
    auto elapsed = std::make_shared<bool>(false);
    lang::event::postDelay(RETRY_PAUSE_SECONDS, lang::event::EXECUTE,
                           std::function<void()>(
                               [state, elapsed]
                               {
                                   {
                                       std::lock_guard<std::mutex> lock(state->lock);
                                       *elapsed = true;
                                   }
                                   state->wake.notify_all();
                               }));
    std::unique_lock<std::mutex> lock(state->lock);
    state->wake.wait(lock, [&] { return *elapsed || state->stopping; });
    return !state->stopping;
}

void MessagingClientImpl::request(const Work& work, long long id, const ActorHandle& handle,
                                  const MessagingClient::ErrorCallback& onError)
{
    try
    {
        for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt)
        {
            if (attempt >= 2 && !pause())
                return;
            try
            {
                work();
                return;
            }
            catch (const CloudServiceException& e)
            {
                handleNodeRedirect(handle, e);
            }
        }
        postError(onError, id, MessagingClient::OtherError);
    }
    catch (const CloudServiceException& e)
    {
        postError(onError, id, mapErrorCode(e.getCode()));
    }
}

// --- paths

std::string MessagingClientImpl::getActorPath(const ActorHandle& handle)
{
    std::string path = "actor/" + urlEncode(handle.getType());
    if (!handle.getId().empty())
        path += "-" + urlEncode(handle.getId());
    return path;
}

std::string MessagingClientImpl::getMessagePath(const ActorHandle& handle)
{
    return getActorPath(handle) + "/message";
}

// --- message operations

long long MessagingClientImpl::tell(const ActorHandle& handle, Message* message,
                                    const MessagingClient::MessageCallback& onTold,
                                    const MessagingClient::ErrorCallback& onError)
{
    return start(!handle.getType().empty() && message != nullptr, handle, onError,
                 [this, message, onTold, onError](long long id, const ActorHandle& target) -> Work
                 {
                     return [this, message, onTold, onError, id, target]
                     {
                         HalveryRequest request(m_serviceName, "1.0", getMessagePath(target));
                         request.addHeader(getNodeHeader(target));
                         request.setBody(PlainBody(message->getContent()));
                         const net::HttpResponse response = send(*m_identity, request, "POST");
                         if (response.status != 202)
                             return postError(onError, id, MessagingClient::OtherError);
                         if (!onTold)
                             return;
                         message->setId(MessagingJsonParser::toMessageId(response.body));
                         deliver([onTold, id, message] { onTold(id, *message); });
                     };
                 });
}

long long MessagingClientImpl::ask(const ActorHandle& handle, Message* message,
                                   const MessagingClient::MessageCallback& onSent,
                                   const MessagingClient::ReplyCallback& onReply,
                                   const MessagingClient::ErrorCallback& onError)
{
    return start(!handle.getType().empty() && message != nullptr, handle, onError,
                 [this, message, onSent, onReply, onError](long long id, const ActorHandle& target) -> Work
                 {
                     return [this, message, onSent, onReply, onError, id, target]
                     {
                         HalveryRequest request(m_serviceName, "1.0", getMessagePath(target));
                         request.addParameter({"wait", "true"});
                         request.addHeader(getNodeHeader(target));
                         request.setBody(PlainBody(message->getContent()));
                         const net::HttpResponse response = send(*m_identity, request, "POST");
                         if (response.status != 200)
                             return postError(onError, id, MessagingClient::OtherError);
                         if (onSent)
                         {
                             message->setId(MessagingJsonParser::toMessageId(response.body));
                             deliver([onSent, id, message] { onSent(id, *message); });
                         }
                         if (onReply)
                         {
                             const Message reply = MessagingJsonParser::toResponse(response.body);
                             deliver([onReply, id, reply] { onReply(id, reply); });
                         }
                     };
                 });
}

long long MessagingClientImpl::fetch(const ActorHandle& handle, const std::string& cursor,
                                     MessagingClient::FetchDirection direction, uint32_t amount,
                                     const MessagingClient::FetchedCallback& onFetched,
                                     const MessagingClient::ErrorCallback& onError)
{
    return start(!handle.getType().empty(), handle, onError,
                 [this, cursor, direction, amount, onFetched, onError](long long id, const ActorHandle& target) -> Work
                 {
                     return [this, cursor, direction, amount, onFetched, onError, id, target]
                     {
                         std::string path = getMessagePath(target);
                         if (!cursor.empty())
                             path += "/" + urlEncode(cursor);
                         HalveryRequest request(m_serviceName, "1.0", path);
                         if (amount != 0)
                             request.addParameter({"amount", std::to_string(amount)});
                         if (direction == MessagingClient::Backwards)
                             request.addParameter({"backwards", "true"});
                         request.addHeader(getNodeHeader(target));
                         const net::HttpResponse response = send(*m_identity, request, "GET");
                         if (response.status == 200 || response.status == 204)
                         {
                             if (!onFetched)
                                 return;
                             const std::vector<Message> messages = response.status == 200
                                                                       ? MessagingJsonParser::toMessages(response.body)
                                                                       : std::vector<Message>();
                             deliver([onFetched, id, messages] { onFetched(id, messages); });
                         }
                         else if (response.status == 205)
                             postError(onError, id, MessagingClient::ResetContent);
                         else
                             postError(onError, id, MessagingClient::OtherError);
                     };
                 });
}

long long MessagingClientImpl::deleteMessage(const ActorHandle& handle, const std::string& messageId,
                                             const MessagingClient::DeletedMessageCallback& onMessageDeleted,
                                             const MessagingClient::ErrorCallback& onError)
{
    return start(!handle.getType().empty() && !messageId.empty(), handle, onError,
                 [this, messageId, onMessageDeleted, onError](long long id, const ActorHandle& target) -> Work
                 {
                     return [this, messageId, onMessageDeleted, onError, id, target]
                     {
                         HalveryRequest request(m_serviceName, "1.0", getMessagePath(target));
                         request.addParameter({"id", messageId});
                         request.addHeader(getNodeHeader(target));
                         const net::HttpResponse response = send(*m_identity, request, "DELETE");
                         if (response.status != 200)
                             return postError(onError, id, MessagingClient::OtherError);
                         if (onMessageDeleted)
                             deliver([onMessageDeleted, id] { onMessageDeleted(id); });
                     };
                 });
}

// --- actor operations

long long MessagingClientImpl::createActor(const std::string& name, const ActorPermissions& permissions,
                                           const std::string& metadata, long ttl, long timeToWrite,
                                           const MessagingClient::HandleCallback& onCreated,
                                           const MessagingClient::ErrorCallback& onError)
{
    return start(!name.empty(), ActorHandle(name, ""), onError,
                 [this, permissions, metadata, ttl, timeToWrite, onCreated, onError](long long id,
                                                                                     const ActorHandle& target) -> Work
                 {
                     auto creation = std::make_shared<ActorHandle>(target);
                     return [this, permissions, metadata, ttl, timeToWrite, onCreated, onError, id, creation]
                     {
                         HalveryRequest request(m_serviceName, "1.0", getActorPath(*creation));
                         request.addHeader(getNodeHeader(*creation));
                         request.setBody(
                             JsonBody(MessagingJsonParser::toCreateActorJson(permissions, metadata, ttl, timeToWrite)));
                         const net::HttpResponse response = send(*m_identity, request, "POST");
                         if (response.status != 201)
                             return postError(onError, id, MessagingClient::OtherError);
                         if (!onCreated)
                             return;
                         creation->setId(MessagingJsonParser::toActorId(response.body));
                         const ActorHandle created = *creation;
                         deliver([onCreated, id, created] { onCreated(id, created); });
                     };
                 });
}

long long MessagingClientImpl::deleteActor(const ActorHandle& handle, const MessagingClient::HandleCallback& onDeleted,
                                           const MessagingClient::ErrorCallback& onError)
{
    return start(!handle.getType().empty() && !handle.getId().empty(), handle, onError,
                 [this, onDeleted, onError](long long id, const ActorHandle& target) -> Work
                 {
                     return [this, onDeleted, onError, id, target]
                     {
                         HalveryRequest request(m_serviceName, "1.0", getActorPath(target));
                         request.addHeader(getNodeHeader(target));
                         const net::HttpResponse response = send(*m_identity, request, "DELETE");
                         if (response.status != 205)
                             return postError(onError, id, MessagingClient::OtherError);
                         if (onDeleted)
                             deliver([onDeleted, id, target] { onDeleted(id, target); });
                     };
                 });
}

long long MessagingClientImpl::queryActor(const ActorHandle& handle, const MessagingClient::QueriedCallback& onQueried,
                                          const MessagingClient::ErrorCallback& onError)
{
    return start(!handle.getType().empty(), handle, onError,
                 [this, onQueried, onError](long long id, const ActorHandle& target) -> Work
                 {
                     return [this, onQueried, onError, id, target]
                     {
                         HalveryRequest request(m_serviceName, "1.0", getActorPath(target));
                         request.addHeader(getNodeHeader(target));
                         const net::HttpResponse response = send(*m_identity, request, "GET");
                         if (response.status != 200)
                             return postError(onError, id, MessagingClient::OtherError);
                         if (!onQueried)
                             return;
                         const ActorInfo info = MessagingJsonParser::toActorInfo(response.body);
                         deliver([onQueried, id, info] { onQueried(id, info); });
                     };
                 });
}

// --- node store

std::string MessagingClientImpl::getNodeStoreName() const
{
    return "halvery_messaging_" + LocalStorage::fileNamePart(m_identity->getUserProfile().getAccountId());
}

bool MessagingClientImpl::isUsableNode(const std::string& node)
{
    for (unsigned char c : node)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

std::string MessagingClientImpl::getNodeHeader(const ActorHandle& handle) const
{
    std::lock_guard<std::recursive_mutex> lock(g_nodeStoreLock);
    try
    {
        LocalStorage store(getNodeStoreName());
        util::JSON document;
        document.parse(store.getContent());
        if (!document.hasObject("nodes"))
            return INDEX_HEADER;
        const util::JSON::ObjectType& nodes = document.getObject("nodes");
        const auto found = nodes.find(handle.getType() + handle.getId());
        if (found == nodes.end() || !found->second.isString() || !isUsableNode(found->second.getString()))
            return INDEX_HEADER;
        return "Node-Key: " + found->second.getString();
    }
    catch (const std::exception&)
    {
        return INDEX_HEADER;
    }
}

void MessagingClientImpl::storeNode(const ActorHandle& handle, const std::string& node) const
{
    std::lock_guard<std::recursive_mutex> lock(g_nodeStoreLock);
    try
    {
        LocalStorage store(getNodeStoreName());
        util::JSON document;
        document.parse(store.getContent());
        const std::string key = handle.getType() + handle.getId();
        if (document.hasObject("nodes"))
        {
            document["nodes"][key] = node;
        }
        else
        {
            util::JSON nodes;
            nodes[key] = node;
            document["nodes"] = nodes;
        }
        store.setContent(document.toString());
        store.save();
    }
    catch (const std::exception&)
    {
    }
}

void MessagingClientImpl::handleNodeRedirect(const ActorHandle& handle, const CloudServiceException& e) const
{
    if (e.getCode() != 410)
        throw e;
    std::string node;
    try
    {
        util::JSON body;
        body.parse(e.what());
        node = body.getString("node");
    }
    catch (const util::JSON::JSONException& failure)
    {
        throw CloudServiceException(failure.what(), -2);
    }
    if (!isUsableNode(node))
    {
        // A node with a line break would inject header lines; the retry goes
        // without it.
        lang::log::log("", "cloud/messaging/MessagingClient", "handleNodeRedirect", __LINE__, lang::log::ERROR,
                       "Dropped a node name holding control characters");
        return;
    }
    storeNode(handle, node);
}

} // namespace tmv::messaging
