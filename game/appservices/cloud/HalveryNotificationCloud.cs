using System;

// The notification manager's cloud: the device's push token registered with
// the cloud's push service through the client's script class. Its results
// arrive inside the cloud manager's update.
public sealed class HalveryNotificationCloud : INotificationCloud
{
    public void AddRegistrationHandlers(Action succeeded, Action<int, string> failed)
    {
        if (succeeded != null)
            HalveryNotificationService.RegisterSucceeded += () => succeeded();
        if (failed != null)
            HalveryNotificationService.RegisterFailed += (code, message) => failed(code, message);
    }

    public void Initialize(string deviceToken)
    {
        HalveryNotificationService.Initialize(deviceToken);
    }

    public void RegisterDevice()
    {
        HalveryNotificationService.RegisterDevice();
    }
}
