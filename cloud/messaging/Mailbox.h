#pragma once

// The signed-in user's inbox on the service "messaging" (the actor "u"):
// an in-memory list filled by synchronising (first the unread messages,
// then once the older ones behind the first unread, afterwards only unread
// ones), optional monitoring every 60 seconds of update time, sending to
// other users and erasing. Main thread only; callbacks run inside
// tmv::Cloud::update, except erase's refusal of an empty id.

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

class MailboxStorage : public std::vector<Message>
{
public:
    // Removes the last message with that id, if any.
    void erase(const std::string& messageId);
    using std::vector<Message>::erase;
};

class Mailbox
{
public:
    enum State : int32_t
    {
        NotSynchronized = 0,
        Synchronizing = 1,
        Synchronized = 2,
    };

    enum ErrorCode : int32_t
    {
        NetworkError = 0,
        InvalidRequest = 1,
        Forbidden = 2,
        OtherError = 3,
    };

    using StateCallback = std::function<void(State)>;
    using MessagesCallback = std::function<void(const std::vector<Message>&)>;
    using SuccessCallback = std::function<void()>;
    using ErrorCallback = std::function<void(ErrorCode)>;

    // Throws CloudServiceException for a null identity.
    explicit Mailbox(IdentityLevel2* identity);
    ~Mailbox();
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;

    State getState() const;
    void setStateChangedCallback(const StateCallback& callback);
    void setMessagesReceivedCallback(const MessagesCallback& callback);

    // An empty recipient id sends to the user's own actor. Throws
    // CloudServiceException for empty content.
    void send(const std::string& recipientId, const std::string& content, const SuccessCallback& onSuccess,
              const ErrorCallback& onError);
    MailboxStorage& getMessages();
    void erase(const std::string& messageId, const SuccessCallback& onSuccess, const ErrorCallback& onError);

    void sync();
    void startMonitoring();
    void stopMonitoring();
    bool isMonitoring() const;

    static ErrorCode mapErrorCode(int32_t clientCode);

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace tmv::messaging
