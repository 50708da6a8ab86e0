#pragma once

// The C functions of the messaging actors, the player's mailbox and the
// push registration, called by name from the scripts. Conventions of
// HalveryExports.h. Without an identity service the requests do nothing.

#include <cstdint>

namespace tmv::messaging
{
class ActorHandle;
class Mailbox;
} // namespace tmv::messaging

extern "C" {

// --- Messaging actors.

// The record a script proxy passes by reference: texts valid during the
// call; nativeHandle is written back.
struct HalveryActorDescriptor
{
    const char* actorName;
    const char* serviceName;
    const char* actorId;
    const char* extraText; // never read
    tmv::messaging::ActorHandle* nativeHandle;
    intptr_t actorKey;
};

using HalveryActorCreated = void (*)(void* nativeHandle, intptr_t actorKey, const char* actorId);
using HalveryActorError = void (*)(intptr_t actorKey, int32_t errorCode);
using HalveryActorDeleted = void (*)(intptr_t actorKey);
struct HalveryActorCallbacks
{
    HalveryActorCreated created;
    HalveryActorError creationError;
    HalveryActorDeleted deleted;
    HalveryActorError deletionError;
};
using HalveryRequestHandler = void (*)(intptr_t actorKey, intptr_t requestId, const char* text);
using HalveryRequestErrorHandler = void (*)(intptr_t actorKey, intptr_t requestId, int32_t errorCode);
using HalveryMailFetched = void (*)(intptr_t actorKey);
using HalveryMailSent = void (*)(intptr_t actorKey, int64_t value);
using HalveryMailError = void (*)(intptr_t actorKey, int64_t value, int32_t error);

void _halvery_messaging_set_actor_callbacks(const HalveryActorCallbacks* callbacks);
tmv::messaging::ActorHandle* _halvery_messaging_create_actor_handle(HalveryActorDescriptor* descriptor);
void _halvery_messaging_create_remote_actor(HalveryActorDescriptor* descriptor, const char* permissionsJson);
void _halvery_messaging_delete_remote_actor(intptr_t actorKey);
// Forgets the key's holder (the script proxy was disposed); results still
// on their way for it are dropped.
void _halvery_messaging_release_actor(intptr_t actorKey);
void _halvery_messaging_set_fetch_callbacks(HalveryRequestHandler fetched, HalveryRequestErrorHandler error);
void _halvery_messaging_fetch_message(intptr_t actorKey, intptr_t requestId, const char* cursor, int32_t direction,
                                      uint32_t count);
void _halvery_messaging_set_tell_callbacks(HalveryRequestHandler told, HalveryRequestErrorHandler error);
void _halvery_messaging_tell_message(intptr_t actorKey, intptr_t requestId, const char* messageJson);
void _halvery_messaging_set_ask_callbacks(HalveryRequestHandler received, HalveryRequestHandler sent,
                                          HalveryRequestErrorHandler error);
void _halvery_messaging_ask_message(intptr_t actorKey, intptr_t requestId, const char* messageJson);
void _halvery_messaging_set_actor_query_callbacks(HalveryRequestHandler queried, HalveryRequestErrorHandler error);
void _halvery_messaging_query_actor(intptr_t actorKey, intptr_t requestId);
void _halvery_messaging_set_mailbox_callbacks(HalveryMailFetched fetched, HalveryMailSent sent,
                                              HalveryMailError error);
tmv::messaging::Mailbox* _halvery_messaging_create_mailbox(intptr_t actorKey, int32_t synchPolicy,
                                                            int32_t cachingPolicy);
int64_t _halvery_messaging_mailbox_send(intptr_t actorKey, const char* text);
void _halvery_messaging_mailbox_sync(intptr_t actorKey);
void _halvery_messaging_mailbox_startMonitoring(intptr_t actorKey);
void _halvery_messaging_mailbox_stopMonitoring(intptr_t actorKey);
void _halvery_messaging_destroy();

// --- The player's mailbox.

using HalveryMailboxSuccess = void (*)(intptr_t successHandle, intptr_t errorHandle);
using HalveryMailboxError = void (*)(int32_t errorCode, intptr_t successHandle, intptr_t errorHandle);
using HalveryMailboxStateChanged = void (*)(int32_t state);
using HalveryMailboxMessages = void (*)(const char* messagesJson);

void _halvery_mailbox_initialize();
void _halvery_mailbox_cleanup();
void _halvery_mailbox_setCallbacks(HalveryMailboxSuccess sendSuccess, HalveryMailboxError sendError,
                                   HalveryMailboxSuccess eraseSuccess, HalveryMailboxError eraseError,
                                   HalveryMailboxStateChanged stateChanged, HalveryMailboxMessages messagesReceived);
int32_t _halvery_mailbox_state();
void _halvery_mailbox_send(const char* recipientId, const char* content, intptr_t successHandle,
                           intptr_t errorHandle);
// A malloc block the caller frees: the JSON array of the held messages.
char* _halvery_mailbox_getMessages();
void _halvery_mailbox_erase_messages(const char* messageId, intptr_t successHandle, intptr_t errorHandle);
void _halvery_mailbox_sync();
void _halvery_mailbox_startMonitoring();
void _halvery_mailbox_stopMonitoring();

// --- Push registration.

using HalveryNotificationSuccess = void (*)();
using HalveryNotificationError = void (*)(int32_t code, const char* message);

void _halvery_notificationService_initialize(const char* messageToken);
void _halvery_notificationService_destroy();
void _halvery_notificationService_registerDevice();
void _halvery_notificationService_unRegisterDevice();
void _halvery_notificationService_setCallbacks(HalveryNotificationSuccess registerSuccess,
                                               HalveryNotificationError registerError,
                                               HalveryNotificationSuccess unregisterSuccess,
                                               HalveryNotificationError unregisterError);
}
