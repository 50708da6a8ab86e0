#pragma once

// The messaging client's request stage, worker side and node store.

#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/core/tasks/TaskDispatcher.h"
#include "cloud/framework/lang/Event.h"
#include "cloud/messaging/MessagingClient.h"

#include <atomic>
#include <memory>

namespace tmv::messaging
{

class MessagingClientImpl
{
public:
    static constexpr int MAX_ATTEMPTS = 11;
    static constexpr float RETRY_PAUSE_SECONDS = 1.0f;

    MessagingClientImpl(IdentityLevel2* identity, const std::string& serviceName);
    ~MessagingClientImpl();

    long long tell(const ActorHandle& handle, Message* message, const MessagingClient::MessageCallback& onTold,
                   const MessagingClient::ErrorCallback& onError);
    long long ask(const ActorHandle& handle, Message* message, const MessagingClient::MessageCallback& onSent,
                  const MessagingClient::ReplyCallback& onReply, const MessagingClient::ErrorCallback& onError);
    long long fetch(const ActorHandle& handle, const std::string& cursor, MessagingClient::FetchDirection direction,
                    uint32_t amount, const MessagingClient::FetchedCallback& onFetched,
                    const MessagingClient::ErrorCallback& onError);
    long long deleteMessage(const ActorHandle& handle, const std::string& messageId,
                            const MessagingClient::DeletedMessageCallback& onMessageDeleted,
                            const MessagingClient::ErrorCallback& onError);
    long long createActor(const std::string& name, const ActorPermissions& permissions, const std::string& metadata,
                          long ttl, long timeToWrite, const MessagingClient::HandleCallback& onCreated,
                          const MessagingClient::ErrorCallback& onError);
    long long deleteActor(const ActorHandle& handle, const MessagingClient::HandleCallback& onDeleted,
                          const MessagingClient::ErrorCallback& onError);
    long long queryActor(const ActorHandle& handle, const MessagingClient::QueriedCallback& onQueried,
                         const MessagingClient::ErrorCallback& onError);

    // "actor/" + type [+ "-" + id], each part percent-encoded.
    static std::string getActorPath(const ActorHandle& handle);
    static std::string getMessagePath(const ActorHandle& handle);

    // The node store.
    std::string getNodeStoreName() const;
    std::string getNodeHeader(const ActorHandle& handle) const;
    void storeNode(const ActorHandle& handle, const std::string& node) const;
    // Returns only for a 410 (its node recorded, or dropped when unusable);
    // rethrows every other exception; a 410 body without a string "node"
    // throws code -2.
    void handleNodeRedirect(const ActorHandle& handle, const CloudServiceException& e) const;
    // A node fit for a header line: not empty, no control character.
    static bool isUsableNode(const std::string& node);

    static MessagingClient::ErrorCode mapErrorCode(int code);

private:
    using Work = std::function<void()>;

    // Request stage: the next id; queues the work or posts BadRequest.
    long long start(bool valid, const ActorHandle& handle, const MessagingClient::ErrorCallback& onError,
                    const std::function<Work(long long id, const ActorHandle& handle)>& makeWork);
    void request(const Work& work, long long id, const ActorHandle& handle,
                 const MessagingClient::ErrorCallback& onError);
    void deliver(std::function<void()> call);
    void postError(const MessagingClient::ErrorCallback& onError, long long id, MessagingClient::ErrorCode code);
    // Waits one pause of update time; false when the client is going.
    bool pause();

    lang::event::Event<void(std::function<void()>)> m_deliveryEvent;
    std::string m_serviceName;
    long long m_requestCounter = 0;
    IdentityLevel2* m_identity;
    lang::Ptr<TaskDispatcher> m_dispatcher;
    lang::Ptr<lang::event::Link> m_deliveryLink;

    struct PauseState;
    std::shared_ptr<PauseState> m_pause;
};

} // namespace tmv::messaging
