using System.Runtime.InteropServices;

// A post to share; the native side copies the texts during the call.
[StructLayout(LayoutKind.Sequential)]
public struct SharingRequest
{
    public int sharingType;
    public string title;
    public string text;
    public string imageURL;
    public string url;
}
