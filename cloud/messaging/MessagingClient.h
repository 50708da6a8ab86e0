#pragma once

// Client of the messaging service for one signed-in identity and one
// service name. Every operation returns a request id at once (1, 2, ... per
// client, also for calls refused for their arguments) and never calls back
// inside the call: requests run one at a time in call order on the client's
// worker, and results arrive on the main thread inside tmv::Cloud::update.
//
// An answer 410 names the node that now serves the actor; it is recorded
// per account ("halvery_messaging_" + account id) and sent back as
// "Node-Key"; a request follows at most eleven redirects in a row, pausing
// one second of update time before every try from the third on.

#include "cloud/messaging/ActorTypes.h"
#include "cloud/messaging/Message.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tmv
{
class IdentityLevel2;
}

namespace tmv::messaging
{

class MessagingClientImpl;

class MessagingClient
{
public:
    enum ErrorCode : int32_t
    {
        ResetContent = 1,
        BadRequest = 2,
        Forbidden = 3,
        OtherError = 4,
        NetworkError = 5,
    };

    enum FetchDirection : int32_t
    {
        Forwards = 0,
        Backwards = 1,
    };

    using ErrorCallback = std::function<void(long long, ErrorCode)>;
    using MessageCallback = std::function<void(long long, Message&)>;
    using ReplyCallback = std::function<void(long long, const Message&)>;
    using FetchedCallback = std::function<void(long long, const std::vector<Message>&)>;
    using DeletedMessageCallback = std::function<void(long long)>;
    using HandleCallback = std::function<void(long long, const ActorHandle&)>;
    using QueriedCallback = std::function<void(long long, const ActorInfo&)>;

    // Throws CloudServiceException (-1) for a null identity or an empty
    // service name. The identity must outlive the client.
    MessagingClient(IdentityLevel2* identity, const std::string& serviceName);
    // No callback runs from now on; waits for the queued requests to end.
    ~MessagingClient();
    MessagingClient(const MessagingClient&) = delete;
    MessagingClient& operator=(const MessagingClient&) = delete;

    // The message stays the caller's and must live until onTold / onError
    // ran; the service's id is stored into it before onTold.
    long long tell(const ActorHandle& handle, Message* message, const MessageCallback& onTold,
                   const ErrorCallback& onError);
    long long ask(const ActorHandle& handle, Message* message, const MessageCallback& onSent,
                  const ReplyCallback& onReply, const ErrorCallback& onError);
    long long fetch(const ActorHandle& handle, const std::string& cursor, FetchDirection direction, uint32_t amount,
                    const FetchedCallback& onFetched, const ErrorCallback& onError);
    long long deleteMessage(const ActorHandle& handle, const std::string& messageId,
                            const DeletedMessageCallback& onMessageDeleted, const ErrorCallback& onError);

    long long createActor(const std::string& name, const ActorPermissions& permissions, const std::string& metadata,
                          const HandleCallback& onCreated, const ErrorCallback& onError);
    long long deleteActor(const ActorHandle& handle, const HandleCallback& onDeleted, const ErrorCallback& onError);
    long long queryActor(const ActorHandle& handle, const QueriedCallback& onQueried, const ErrorCallback& onError);

    MessagingClientImpl& impl() { return *m_impl; }

private:
    std::unique_ptr<MessagingClientImpl> m_impl;
};

} // namespace tmv::messaging
