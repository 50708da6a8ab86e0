using System;
using System.Runtime.InteropServices;

// The application's small native services: the one-button system alert, the
// mail hand-off and the build's version. Scripts call them through the seams
// below, which a test replaces; by default they reach the player's exports.
public static class SystemServices
{
    public delegate void AlertFunction(string title, string message, string button);
    public delegate void MailFunction(string recipient, string subject, string body);

    public static AlertFunction DisplayAlert = _DisplayOSAlert;
    public static MailFunction SendMessage = _SendMessage;
    public static Func<string> BundleVersion = () => Marshal.PtrToStringAnsi(GetBundleVersion());

    [DllImport("__Internal")]
    static extern void _DisplayOSAlert(string title, string message, string button);

    [DllImport("__Internal")]
    static extern void _SendMessage(string recipient, string subject, string body);

    // The text stays owned by the player.
    [DllImport("__Internal")]
    static extern IntPtr GetBundleVersion();
}
