using System;

// The publisher's cloud notification service: takes the device token and
// registers the device; the outcome arrives through the handlers.
public interface INotificationCloud
{
    void AddRegistrationHandlers(Action succeeded, Action<int, string> failed);
    // The token as lower-case hexadecimal text.
    void Initialize(string deviceToken);
    void RegisterDevice();
}
