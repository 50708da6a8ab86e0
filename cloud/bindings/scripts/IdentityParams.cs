using System.Runtime.InteropServices;

// The eight identity texts handed to _halvery_initializeSdk by reference,
// in this order (the native IdentityParams record: eight text pointers).
[StructLayout(LayoutKind.Sequential)]
public struct IdentityParams
{
    public string serverUrl;
    public string clientId;
    public string clientSecret;
    public string clientVersion;
    public string locale;
    public string distributionChannel;
    public string definition;
    public string buildId;
}
