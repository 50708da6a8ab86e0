#pragma once

// Local and remote notifications as scripts see them: handles that own one
// local notification, the notifications the application received (kept
// until scripts clear them), the parsed record of a remote payload, and the
// result of the last remote registration. Main thread only.

#include "platform/notifications/LocalNotification.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
// Owns one local notification (never empty on this platform).
struct LocalNotificationHandle
{
    std::unique_ptr<platform::LocalNotification> notification;
};

LocalNotificationHandle* CreateLocalNotification();
LocalNotificationHandle* WrapLocalNotification(std::unique_ptr<platform::LocalNotification> notification);
LocalNotificationHandle* CopyLocalNotification(const LocalNotificationHandle& handle);
// Releases the notification and empties the handle (the caller frees it).
void DestroyLocalNotification(LocalNotificationHandle& handle);

void SetLocalNotificationFireDate(LocalNotificationHandle& handle, double secondsSinceReferenceDate);
void SetLocalNotificationAlertBody(LocalNotificationHandle& handle, const char* utf8OrNull);
void SetLocalNotificationHasAction(LocalNotificationHandle& handle, bool hasAction);
void SetLocalNotificationBadgeNumber(LocalNotificationHandle& handle, int badge);
// The user info dictionary, or null for an empty handle.
const platform::PropertyListValue* GetLocalNotificationUserInfo(const LocalNotificationHandle& handle);
void ScheduleLocalNotification(const LocalNotificationHandle& handle);
void CancelLocalNotification(const LocalNotificationHandle& handle);
void CancelAllLocalNotifications();

// A remote payload's "aps" parts, and every other top-level key.
struct RemoteNotification
{
    std::string alertBody;
    bool hasAction = true;
    int badgeNumber = 0;
    std::string soundName;
    std::unique_ptr<platform::PropertyListValue> userInfo; // null when the payload has no other key
};
RemoteNotification ParseRemoteNotification(const platform::PropertyListValue& payload);

// Fed by the application delegate.
void AppendReceivedLocalNotification(const platform::LocalNotification& notification);
void AppendReceivedRemoteNotification(const platform::PropertyListValue& payload);
int GetReceivedLocalNotificationCount();
// A new handle owning a copy of entry index (the caller checks the index).
LocalNotificationHandle* CopyReceivedLocalNotification(int index);
int GetReceivedRemoteNotificationCount();
const RemoteNotification& GetReceivedRemoteNotification(int index);
void ClearReceivedLocalNotifications();
void ClearReceivedRemoteNotifications();

// Registration: registering again forgets the previous token and error.
void RegisterForRemoteNotifications(std::uint32_t types);
void UnregisterForRemoteNotifications();
std::uint32_t GetEnabledRemoteNotificationTypes();
void SetRemoteNotificationDeviceToken(const std::vector<std::uint8_t>& token);
// Null and 0 without a token.
const std::uint8_t* GetRemoteNotificationDeviceTokenBytes();
int GetRemoteNotificationDeviceTokenLength();
// An empty description is stored as "unknown error".
void SetRemoteNotificationRegistrationError(const std::string& description);
// Null when there is no error.
const char* GetRemoteNotificationRegistrationError();

} // namespace Orvex
