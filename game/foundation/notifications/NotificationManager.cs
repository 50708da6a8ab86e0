using System;
using System.Collections;
using OrvexEngine;

// Push notifications, switched on and off by the player, whose device token
// goes to the cloud notification service; and two local reminders scheduled
// at each pause and removed at each resume.
public sealed class NotificationManager : SingletonBehaviour<NotificationManager>
{
    public const string PushEnabledKey = "push_enabled";
    public const string PushRequestedKey = "push_requested";
    public const string ServicePrefix = "https://";
    public const string TokenArrivedEvent = "PushTokenArrived";
    public const string FirstReminderKey = "reminder_come_back";
    public const string SecondReminderKey = "reminder_selection";
    public const string ReminderPlaceholder = "item";
    const string TokenSeparator = "-";
    static readonly TimeSpan FirstReminderDelay = new TimeSpan(5, 0, 0, 0);
    static readonly TimeSpan SecondReminderDelay = new TimeSpan(10, 0, 0, 0);

    // How long Register waits for the device token.
    public static float TokenWaitSeconds = 60f;

    public string serviceAddress = string.Empty;

    public bool IsPushEnabled
    {
        get { return PlayerPrefs.GetInt(PushEnabledKey, 0) == 1; }
        set { DevicePreferences.SetInt(PushEnabledKey, value ? 1 : 0); }
    }

    public bool IsPushEnabledForDisplay
    {
        get { return IsPushEnabled; }
    }

    public bool IsPushRequested
    {
        get { return PlayerPrefs.GetInt(PushRequestedKey, 0) == 1; }
        set { DevicePreferences.SetInt(PushRequestedKey, value ? 1 : 0); }
    }

    // A path on the cloud (see CloudAddress) takes the cloud's address.
    public string ServiceAddress
    {
        get
        {
            string address = CloudAddress.Resolve(serviceAddress);
            if (string.IsNullOrEmpty(address) || address.StartsWith(ServicePrefix))
                return address ?? string.Empty;
            return ServicePrefix + address;
        }
    }

    static INotificationDevice Device
    {
        get { return FoundationServices.NotificationDevice; }
    }

    public void Register()
    {
        if (string.IsNullOrEmpty(ServiceAddress))
        {
            Debug.Log("Notifications: no service address, push stays off");
            IsPushRequested = false;
            IsPushEnabled = false;
            return;
        }
        RemoteNotificationType allowed = Device.EnabledRemoteTypes;
        Debug.Log("Notifications: registering, allowed types " + allowed);
        Device.RegisterForRemote(RemoteNotificationType.Badge | RemoteNotificationType.Sound |
                                 RemoteNotificationType.Alert);
        StartCoroutine(WaitForDeviceToken());
        string error = Device.RegistrationError;
        if (!string.IsNullOrEmpty(error))
            Debug.Log("Notifications: registration error " + error);
        IsPushRequested = true;
        if (allowed == RemoteNotificationType.None)
            Debug.Log("Notifications: the device allows no notification types yet");
    }

    IEnumerator WaitForDeviceToken()
    {
        Debug.Log("Notifications: waiting for the device token");
        float start = Time.realtimeSinceStartup;
        string lastError = null;
        while (Device.DeviceToken == null)
        {
            string error = Device.RegistrationError;
            if (!string.IsNullOrEmpty(error) && error != lastError)
                Debug.Log("Notifications: registration error " + error);
            lastError = error;
            if (Time.realtimeSinceStartup - start > TokenWaitSeconds)
            {
                Debug.LogWarning("Notifications: no device token after " + TokenWaitSeconds + " s; push stays off");
                yield break;
            }
            yield return new WaitForEndOfFrame();
        }
        IsPushEnabled = true;
        EventBus.Broadcast(TokenArrivedEvent);
        string token = TokenText(Device.DeviceToken);
        INotificationCloud cloud = FoundationServices.NotificationCloud;
        Debug.Log("Notifications: device token <" + token + ">");
        if (cloud != null)
        {
            cloud.AddRegistrationHandlers(OnRegisterSucceeded, OnRegisterFailed);
            cloud.Initialize(token);
            cloud.RegisterDevice();
        }
        yield return new WaitForEndOfFrame();
    }

    public static string TokenText(byte[] token)
    {
        return BitConverter.ToString(token).Replace(TokenSeparator, string.Empty).ToLowerInvariant();
    }

    public void Unregister()
    {
        Debug.Log("Notifications: unregistering");
        Device.UnregisterForRemote();
        IsPushEnabled = false;
        IsPushRequested = false;
    }

    public void OnRegisterSucceeded()
    {
        Debug.Log("Notifications: the device is registered");
    }

    public void OnRegisterFailed(int code, string message)
    {
        Debug.Log("Notifications: device registration failed with code " + code + ": " + message);
    }

    public void OnApplicationPause(bool paused)
    {
        if (paused)
            ScheduleReminders();
        else
        {
            ResetLocalNotifications();
            ClearRemoteNotifications();
        }
    }

    void ScheduleReminders()
    {
        if (!GameUtility.Instance.GetLoadResponse().done)
            return;
        LocalizationStringTable texts = LocalizationStringTable.Instance;
        DateTime now = GameClock.Now();
        Device.ScheduleLocal(new LocalReminder
        {
            fireDate = now + FirstReminderDelay,
            alertBody = texts.GetString(FirstReminderKey),
            hasAction = true
        });
        IItemCatalog catalog = FoundationServices.ItemCatalog;
        string selection = SaveManager.Data != null ? SaveManager.Data.GetSelectionNameOrDefault() : null;
        string nameKey = catalog != null && selection != null ? catalog.GetDisplayNameKey(selection) : null;
        if (nameKey == null)
            return;
        Device.ScheduleLocal(new LocalReminder
        {
            fireDate = now + SecondReminderDelay,
            alertBody = texts.GetStringWithPairs(SecondReminderKey,
                                                 new[] { ReminderPlaceholder, texts.GetString(nameKey) }),
            hasAction = true
        });
    }

    public void ResetLocalNotifications()
    {
        Debug.Log("Notifications: removing the local reminders");
        Device.ClearDeliveredLocal();
        for (int i = Device.DeliveredLocalCount - 1; i >= 0; --i)
            Device.CancelDeliveredLocal(i);
        Device.CancelAllLocal();
        // A notification firing now with badge -1 clears the application's badge.
        Device.ScheduleLocal(new LocalReminder { fireDate = GameClock.Now(), badge = -1, hasAction = false });
    }

    public void ClearRemoteNotifications()
    {
        Debug.Log("Notifications: clearing the remote notifications");
        Device.ClearRemote();
    }
}
