// The player's mailbox family: one mailbox for the SDK identity, six
// trampolines into the scripts' callbacks, messages as JSON text. Without a
// mailbox the exports do nothing (the state reads 0, the list []).

#include "cloud/bindings/HalveryBridge.h"
#include "cloud/bindings/MessagingExports.h"
#include "cloud/bindings/internal/MessageJson.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/identity/HalveryIdentity.h"
#include "cloud/messaging/Mailbox.h"

#include <memory>

namespace
{

using tmv::messaging::Mailbox;
using tmv::messaging::Message;

struct MailboxCallbacks
{
    HalveryMailboxSuccess sendSuccess = nullptr;
    HalveryMailboxError sendError = nullptr;
    HalveryMailboxSuccess eraseSuccess = nullptr;
    HalveryMailboxError eraseError = nullptr;
    HalveryMailboxStateChanged stateChanged = nullptr;
    HalveryMailboxMessages messagesReceived = nullptr;
};

MailboxCallbacks g_callbacks;
std::unique_ptr<Mailbox> g_mailbox;
// The identity service the mailbox was made for; a mailbox that outlived
// it (the SDK was destroyed) sends nothing.
tmv::HalveryIdentity* g_mailboxIdentity = nullptr;

Mailbox* liveMailbox()
{
    if (!g_mailbox || Halvery::Orvex::bridgeIdentity() != g_mailboxIdentity)
        return nullptr;
    return g_mailbox.get();
}

// The seven members of a message; metadata stays on the native side.
std::string messagesJson(const std::vector<Message>& messages)
{
    util::JSON::ArrayType array;
    array.reserve(messages.size());
    for (const Message& message : messages)
        array.push_back(Halvery::Orvex::messageFields(message));
    return util::JSON(array).toString();
}

Mailbox::SuccessCallback success(bool sending, intptr_t successHandle, intptr_t errorHandle)
{
    return [sending, successHandle, errorHandle]
    {
        HalveryMailboxSuccess slot = sending ? g_callbacks.sendSuccess : g_callbacks.eraseSuccess;
        if (slot)
            slot(successHandle, errorHandle);
    };
}

Mailbox::ErrorCallback failure(bool sending, intptr_t successHandle, intptr_t errorHandle)
{
    return [sending, successHandle, errorHandle](Mailbox::ErrorCode code)
    {
        HalveryMailboxError slot = sending ? g_callbacks.sendError : g_callbacks.eraseError;
        if (slot)
            slot(code, successHandle, errorHandle);
    };
}

} // namespace

extern "C" {

void _halvery_mailbox_initialize()
{
    tmv::HalveryIdentity* identity = Halvery::Orvex::bridgeIdentity();
    g_mailbox.reset();
    g_mailboxIdentity = identity;
    if (identity)
        g_mailbox = std::make_unique<Mailbox>(identity->getIdentityLevel2());
}

void _halvery_mailbox_cleanup()
{
    g_mailbox.reset();
}

void _halvery_mailbox_setCallbacks(HalveryMailboxSuccess sendSuccess, HalveryMailboxError sendError,
                                   HalveryMailboxSuccess eraseSuccess, HalveryMailboxError eraseError,
                                   HalveryMailboxStateChanged stateChanged, HalveryMailboxMessages messagesReceived)
{
    g_callbacks = MailboxCallbacks{sendSuccess, sendError, eraseSuccess, eraseError, stateChanged, messagesReceived};
    if (!g_mailbox)
        return;
    g_mailbox->setMessagesReceivedCallback(
        [](const std::vector<Message>& messages)
        {
            if (g_callbacks.messagesReceived)
                g_callbacks.messagesReceived(messagesJson(messages).c_str());
        });
    g_mailbox->setStateChangedCallback(
        [](Mailbox::State state)
        {
            if (g_callbacks.stateChanged)
                g_callbacks.stateChanged(state);
        });
}

int32_t _halvery_mailbox_state()
{
    return g_mailbox ? g_mailbox->getState() : Mailbox::NotSynchronized;
}

void _halvery_mailbox_send(const char* recipientId, const char* content, intptr_t successHandle, intptr_t errorHandle)
{
    Mailbox* mailbox = liveMailbox();
    if (!mailbox)
        return;
    try
    {
        mailbox->send(recipientId ? recipientId : "", content ? content : "",
                        success(true, successHandle, errorHandle), failure(true, successHandle, errorHandle));
    }
    catch (const tmv::CloudServiceException&)
    {
        // Empty content: refused at once, like an erase without an id.
        failure(true, successHandle, errorHandle)(Mailbox::InvalidRequest);
    }
}

char* _halvery_mailbox_getMessages()
{
    const std::string text = messagesJson(g_mailbox ? g_mailbox->getMessages() : std::vector<Message>());
    return Halvery::Orvex::copyForScript(text.c_str(), text.size());
}

void _halvery_mailbox_erase_messages(const char* messageId, intptr_t successHandle, intptr_t errorHandle)
{
    Mailbox* mailbox = liveMailbox();
    if (!mailbox)
        return;
    mailbox->erase(messageId ? messageId : "", success(false, successHandle, errorHandle),
                     failure(false, successHandle, errorHandle));
}

void _halvery_mailbox_sync()
{
    if (Mailbox* mailbox = liveMailbox())
        mailbox->sync();
}

void _halvery_mailbox_startMonitoring()
{
    if (Mailbox* mailbox = liveMailbox())
        mailbox->startMonitoring();
}

void _halvery_mailbox_stopMonitoring()
{
    if (Mailbox* mailbox = liveMailbox())
        mailbox->stopMonitoring();
}
}
