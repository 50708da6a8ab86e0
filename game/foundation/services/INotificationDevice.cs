using System;
using OrvexEngine;

// The device's notification services as the notification manager uses them:
// remote registration and its token, and local notifications (scheduled
// ones, and those already delivered to the application).
public interface INotificationDevice
{
    RemoteNotificationType EnabledRemoteTypes { get; }
    void RegisterForRemote(RemoteNotificationType types);
    void UnregisterForRemote();
    // Null until registration succeeded.
    byte[] DeviceToken { get; }
    // Null or empty while there is none.
    string RegistrationError { get; }

    void ScheduleLocal(LocalReminder reminder);
    int DeliveredLocalCount { get; }
    // Cancels the delivered local notification at the index.
    void CancelDeliveredLocal(int index);
    void CancelAllLocal();
    void ClearDeliveredLocal();
    void ClearRemote();
}
