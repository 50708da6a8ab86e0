/*
 * Holds the notification data that scripts read and write, and passes scheduling and registration
 * on to the platform's shared objects. Incoming local notifications are copied and remote payloads
 * parsed on arrival, then kept in one process-wide state until cleared. Registration starts by
 * wiping the earlier outcome; the token or error is stored later through the setters and read
 * through the getters. Functions that return a handle pointer give the caller a new object to
 * free.
 */
#include "host/notifications/Notifications.h"

#include "platform/notifications/LocalNotificationScheduler.h"
#include "platform/notifications/RemoteNotificationRegistrar.h"

#include <optional>

namespace Orvex
{
namespace
{
struct NotificationState
{
    std::vector<std::unique_ptr<LocalNotificationHandle>> receivedLocal;
    std::vector<RemoteNotification> receivedRemote;
    // Kept optional so that no token differs from an empty one; for the error below, an empty
    // string means none.
    std::optional<std::vector<std::uint8_t>> deviceToken;
    std::string registrationError;
};

NotificationState& State()
{
    // Built on first use, so it does not depend on the order in which globals are initialized.
    static NotificationState state;
    return state;
}

std::string TextOf(const platform::PropertyListValue& value)
{
    if (const auto* text = std::get_if<std::string>(&value.value))
        return *text;
    // Real numbers print with six decimals, so 1.5 becomes "1.500000", while an integer 3 becomes
    // "3". Values that are neither text nor number give an empty string.
    if (const auto* number = std::get_if<platform::PropertyListNumber>(&value.value))
        return number->typeCode == "d" || number->typeCode == "f" ? std::to_string(number->real)
                                                                  : std::to_string(number->integer);
    return std::string();
}

std::int64_t IntegerOf(const platform::PropertyListValue& value)
{
    if (const auto* number = std::get_if<platform::PropertyListNumber>(&value.value))
        return number->integer;
    if (const auto* text = std::get_if<std::string>(&value.value))
        return std::atoll(text->c_str());
    return 0;
}
} // namespace

LocalNotificationHandle* CreateLocalNotification()
{
    return WrapLocalNotification(std::make_unique<platform::LocalNotification>());
}

LocalNotificationHandle* WrapLocalNotification(std::unique_ptr<platform::LocalNotification> notification)
{
    return new LocalNotificationHandle{std::move(notification)};
}

LocalNotificationHandle* CopyLocalNotification(const LocalNotificationHandle& handle)
{
    // The notification itself is duplicated, so changes to either handle do not reach the other.
    // Copying an emptied handle gives another empty one.
    return new LocalNotificationHandle{
        handle.notification != nullptr ? std::make_unique<platform::LocalNotification>(*handle.notification) : nullptr};
}

void DestroyLocalNotification(LocalNotificationHandle& handle)
{
    // The handle object survives; after this the setters, scheduling and cancelling do nothing
    // with it, and its user info is null.
    handle.notification.reset();
}

void SetLocalNotificationFireDate(LocalNotificationHandle& handle, double seconds)
{
    if (handle.notification)
        handle.notification->fireDate = seconds;
}

void SetLocalNotificationAlertBody(LocalNotificationHandle& handle, const char* text)
{
    if (!handle.notification)
        return;
    // Null removes the alert body, which is not the same as setting an empty one.
    if (text != nullptr)
        handle.notification->alertBody = text;
    else
        handle.notification->alertBody.reset();
}

void SetLocalNotificationHasAction(LocalNotificationHandle& handle, bool hasAction)
{
    if (handle.notification)
        handle.notification->hasAction = hasAction;
}

void SetLocalNotificationBadgeNumber(LocalNotificationHandle& handle, int badge)
{
    if (handle.notification)
        handle.notification->badgeNumber = badge;
}

const platform::PropertyListValue* GetLocalNotificationUserInfo(const LocalNotificationHandle& handle)
{
    // Points into the notification the handle owns, so it must not be used after the handle is
    // destroyed.
    return handle.notification ? &handle.notification->userInfo : nullptr;
}

void ScheduleLocalNotification(const LocalNotificationHandle& handle)
{
    if (handle.notification)
        platform::LocalNotificationScheduler::Shared().Schedule(*handle.notification);
}

void CancelLocalNotification(const LocalNotificationHandle& handle)
{
    if (handle.notification)
        platform::LocalNotificationScheduler::Shared().Cancel(*handle.notification);
}

void CancelAllLocalNotifications()
{
    platform::LocalNotificationScheduler::Shared().CancelAll();
}

// Splits a payload into the fields of "aps" and the rest. For {"aps": {"alert": {"body": "Hi",
// "show-view": "0"}, "badge": "3"}, "id": 7} the record has alertBody "Hi", hasAction false,
// badgeNumber 3 and a userInfo holding only id.
RemoteNotification ParseRemoteNotification(const platform::PropertyListValue& payload)
{
    RemoteNotification record;
    const auto* entries = std::get_if<std::shared_ptr<platform::PropertyListDictionary>>(&payload.value);
    // A payload that is not a dictionary gives a record with its default values rather than an
    // error.
    if (entries == nullptr || *entries == nullptr)
        return record;
    platform::PropertyListDictionary others;
    for (const auto& [key, value] : **entries)
    {
        if (key != "aps")
        {
            others.emplace_back(key, value);
            continue;
        }
        if (const platform::PropertyListValue* alert = platform::FindEntry(value, "alert"))
        {
            // The alert is either a dictionary or plain text. With plain text, hasAction keeps its
            // default of true.
            if (std::holds_alternative<std::shared_ptr<platform::PropertyListDictionary>>(alert->value))
            {
                if (const platform::PropertyListValue* body = platform::FindEntry(*alert, "body"))
                    record.alertBody = TextOf(*body);
                if (const platform::PropertyListValue* showView = platform::FindEntry(*alert, "show-view"))
                    record.hasAction = IntegerOf(*showView) != 0;
            }
            else
                record.alertBody = TextOf(*alert);
        }
        // A missing badge leaves 0, so the record cannot tell it from a badge of 0.
        if (const platform::PropertyListValue* badge = platform::FindEntry(value, "badge"))
            record.badgeNumber = static_cast<int>(IntegerOf(*badge));
        if (const platform::PropertyListValue* sound = platform::FindEntry(value, "sound"))
            record.soundName = TextOf(*sound);
    }
    if (!others.empty())
        record.userInfo = std::make_unique<platform::PropertyListValue>(platform::MakeDictionary(std::move(others)));
    return record;
}

void AppendReceivedLocalNotification(const platform::LocalNotification& notification)
{
    // Stores its own copy, so the entry does not depend on the caller's notification staying
    // alive.
    State().receivedLocal.push_back(std::unique_ptr<LocalNotificationHandle>(
        WrapLocalNotification(std::make_unique<platform::LocalNotification>(notification))));
}

void AppendReceivedRemoteNotification(const platform::PropertyListValue& payload)
{
    State().receivedRemote.push_back(ParseRemoteNotification(payload));
}

int GetReceivedLocalNotificationCount()
{
    return static_cast<int>(State().receivedLocal.size());
}

LocalNotificationHandle* CopyReceivedLocalNotification(int index)
{
    // The index is used unchecked. The copy stays valid after the received list is cleared.
    return CopyLocalNotification(*State().receivedLocal[static_cast<size_t>(index)]);
}

int GetReceivedRemoteNotificationCount()
{
    return static_cast<int>(State().receivedRemote.size());
}

const RemoteNotification& GetReceivedRemoteNotification(int index)
{
    // The reference points into the vector: a later append may move the entries and a clear
    // destroys them, so don't hold it across either.
    return State().receivedRemote[static_cast<size_t>(index)];
}

void ClearReceivedLocalNotifications()
{
    State().receivedLocal.clear();
}

void ClearReceivedRemoteNotifications()
{
    State().receivedRemote.clear();
}

void RegisterForRemoteNotifications(std::uint32_t types)
{
    // Wiped before the request, so an answer arriving during Register would be kept. Until one is
    // stored, both the token and the error read as null.
    State().registrationError.clear();
    State().deviceToken.reset();
    platform::RemoteNotificationRegistrar::Shared().Register(types);
}

void UnregisterForRemoteNotifications()
{
    State().registrationError.clear();
    State().deviceToken.reset();
    platform::RemoteNotificationRegistrar::Shared().Unregister();
}

std::uint32_t GetEnabledRemoteNotificationTypes()
{
    return platform::RemoteNotificationRegistrar::Shared().EnabledTypes();
}

void SetRemoteNotificationDeviceToken(const std::vector<std::uint8_t>& token)
{
    State().deviceToken = token;
}

const std::uint8_t* GetRemoteNotificationDeviceTokenBytes()
{
    // Points into the stored token, so it is good only until the token is replaced or registration
    // changes.
    return State().deviceToken ? State().deviceToken->data() : nullptr;
}

int GetRemoteNotificationDeviceTokenLength()
{
    return State().deviceToken ? static_cast<int>(State().deviceToken->size()) : 0;
}

void SetRemoteNotificationRegistrationError(const std::string& description)
{
    // A failure needs some text, because the getter takes an empty string as no error.
    State().registrationError = description.empty() ? "unknown error" : description;
}

const char* GetRemoteNotificationRegistrationError()
{
    // The text belongs to the stored string; copy it if it must outlive the next registration call
    // or error.
    return State().registrationError.empty() ? nullptr : State().registrationError.c_str();
}

} // namespace Orvex
