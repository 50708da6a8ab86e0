#include "cloud/messaging/Mailbox.h"

#include "cloud/core/tasks/Timer.h"
#include "cloud/messaging/MessagingClient.h"

namespace tmv::messaging
{

namespace
{
constexpr int32_t MONITORING_SECONDS = 60;
} // namespace

void MailboxStorage::erase(const std::string& messageId)
{
    for (auto it = rbegin(); it != rend(); ++it)
    {
        if (it->getId() == messageId)
        {
            std::vector<Message>::erase(std::next(it).base());
            return;
        }
    }
}

class Mailbox::Impl
{
public:
    explicit Impl(IdentityLevel2* identity)
        : ownHandle("u", ""), identity(identity), client(std::make_unique<MessagingClient>(identity, "messaging"))
    {
    }

    ~Impl()
    {
        // First, so no result reaches the rest of a mailbox being destroyed.
        client.reset();
    }

    void setState(State next)
    {
        if (state == next)
            return;
        state = next;
        if (stateChangedCallback)
            stateChangedCallback(next);
    }

    void syncFailed(long long, MessagingClient::ErrorCode) { setState(NotSynchronized); }

    MessagingClient::ErrorCallback onSyncError()
    {
        return [this](long long id, MessagingClient::ErrorCode code) { syncFailed(id, code); };
    }

    void sync()
    {
        if (state == Synchronizing)
            return;
        setState(Synchronizing);
        if (syncPhase == 0)
            doFullSyncPhase1();
        else if (syncPhase == 1)
            doFullSyncPhase2();
        else
            doUnreadSync();
    }

    void doFullSyncPhase1()
    {
        client->fetch(
            ownHandle, "unread", MessagingClient::Forwards, 0,
            [this](long long, const std::vector<Message>& fetched)
            {
                std::string first;
                if (!fetched.empty())
                {
                    storage.insert(storage.end(), fetched.begin(), fetched.end());
                    if (messagesReceivedCallback)
                        messagesReceivedCallback(fetched);
                    first = fetched.front().getCursor();
                }
                syncPhase = 1;
                cursor = first;
                doFullSyncPhase2();
            },
            onSyncError());
    }

    void doFullSyncPhase2()
    {
        client->fetch(
            ownHandle, cursor, MessagingClient::Backwards, 0,
            [this](long long, const std::vector<Message>& fetched)
            {
                syncPhase = 2;
                storage.insert(storage.begin(), fetched.begin(), fetched.end());
                setState(Synchronized);
            },
            onSyncError());
    }

    void doUnreadSync()
    {
        client->fetch(
            ownHandle, "unread", MessagingClient::Forwards, 0,
            [this](long long, const std::vector<Message>& fetched)
            {
                if (!fetched.empty())
                {
                    storage.insert(storage.end(), fetched.begin(), fetched.end());
                    if (messagesReceivedCallback)
                        messagesReceivedCallback(fetched);
                }
                setState(Synchronized);
            },
            onSyncError());
    }

    void send(const ActorHandle& target, const std::string& content, const SuccessCallback& onSuccess,
              const ErrorCallback& onError)
    {
        auto message = std::make_shared<Message>(content);
        client->tell(
            target, message.get(),
            [onSuccess, message](long long, Message&)
            {
                if (onSuccess)
                    onSuccess();
            },
            [onError, message](long long, MessagingClient::ErrorCode code)
            {
                if (onError)
                    onError(mapErrorCode(code));
            });
    }

    void erase(const std::string& messageId, const SuccessCallback& onSuccess, const ErrorCallback& onError)
    {
        if (messageId.empty())
        {
            if (onError)
                onError(InvalidRequest);
            return;
        }
        client->deleteMessage(
            ownHandle, messageId,
            [this, messageId, onSuccess](long long)
            {
                storage.erase(messageId);
                if (onSuccess)
                    onSuccess();
            },
            [onError](long long, MessagingClient::ErrorCode code)
            {
                if (onError)
                    onError(mapErrorCode(code));
            });
    }

    void startMonitoring()
    {
        if (monitoring)
            return;
        monitoring = true;
        sync();
        timer.setCallback(
            [this]
            {
                sync();
                timer.start(MONITORING_SECONDS);
            });
        timer.start(MONITORING_SECONDS);
    }

    void stopMonitoring()
    {
        if (!monitoring)
            return;
        monitoring = false;
        timer.stop();
    }

    ActorHandle ownHandle;
    IdentityLevel2* identity;
    State state = NotSynchronized;
    bool monitoring = false;
    int32_t syncPhase = 0;
    std::string cursor;
    StateCallback stateChangedCallback;
    MessagesCallback messagesReceivedCallback;
    Timer timer;
    MailboxStorage storage;
    std::unique_ptr<MessagingClient> client;
};

Mailbox::Mailbox(IdentityLevel2* identity) : m_impl(std::make_unique<Impl>(identity)) {}

Mailbox::~Mailbox() = default;

Mailbox::State Mailbox::getState() const
{
    return m_impl->state;
}

void Mailbox::setStateChangedCallback(const StateCallback& callback)
{
    m_impl->stateChangedCallback = callback;
}

void Mailbox::setMessagesReceivedCallback(const MessagesCallback& callback)
{
    m_impl->messagesReceivedCallback = callback;
}

void Mailbox::send(const std::string& recipientId, const std::string& content, const SuccessCallback& onSuccess,
                   const ErrorCallback& onError)
{
    m_impl->send(ActorHandle("u", recipientId), content, onSuccess, onError);
}

MailboxStorage& Mailbox::getMessages()
{
    return m_impl->storage;
}

void Mailbox::erase(const std::string& messageId, const SuccessCallback& onSuccess, const ErrorCallback& onError)
{
    m_impl->erase(messageId, onSuccess, onError);
}

void Mailbox::sync()
{
    m_impl->sync();
}

void Mailbox::startMonitoring()
{
    m_impl->startMonitoring();
}

void Mailbox::stopMonitoring()
{
    m_impl->stopMonitoring();
}

bool Mailbox::isMonitoring() const
{
    return m_impl->monitoring;
}

Mailbox::ErrorCode Mailbox::mapErrorCode(int32_t clientCode)
{
    switch (clientCode)
    {
    case MessagingClient::ResetContent:
    case MessagingClient::BadRequest:
        return InvalidRequest;
    case MessagingClient::Forbidden:
        return Forbidden;
    case MessagingClient::OtherError:
        return OtherError;
    default:
        return NetworkError;
    }
}

} // namespace tmv::messaging
