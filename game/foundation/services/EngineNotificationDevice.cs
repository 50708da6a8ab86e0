using OrvexEngine;

// The notification services of the engine.
public sealed class EngineNotificationDevice : INotificationDevice
{
    public RemoteNotificationType EnabledRemoteTypes
    {
        get { return NotificationServices.enabledRemoteNotificationTypes; }
    }

    public void RegisterForRemote(RemoteNotificationType types)
    {
        NotificationServices.RegisterForRemoteNotificationTypes(types);
    }

    public void UnregisterForRemote()
    {
        NotificationServices.UnregisterForRemoteNotifications();
    }

    public byte[] DeviceToken
    {
        get { return NotificationServices.deviceToken; }
    }

    public string RegistrationError
    {
        get { return NotificationServices.registrationError; }
    }

    public void ScheduleLocal(LocalReminder reminder)
    {
        var notification = new LocalNotification();
        notification.fireDate = reminder.fireDate;
        if (reminder.alertBody != null)
            notification.alertBody = reminder.alertBody;
        notification.applicationIconBadgeNumber = reminder.badge;
        notification.hasAction = reminder.hasAction;
        NotificationServices.ScheduleLocalNotification(notification);
    }

    public int DeliveredLocalCount
    {
        get { return NotificationServices.localNotificationCount; }
    }

    public void CancelDeliveredLocal(int index)
    {
        NotificationServices.CancelLocalNotification(NotificationServices.GetLocalNotification(index));
    }

    public void CancelAllLocal()
    {
        NotificationServices.CancelAllLocalNotifications();
    }

    public void ClearDeliveredLocal()
    {
        NotificationServices.ClearLocalNotifications();
    }

    public void ClearRemote()
    {
        NotificationServices.ClearRemoteNotifications();
    }
}
