using System.Runtime.InteropServices;

// Which certificate authorities the cloud client trusts: a private cloud
// (one on this machine) names the file of its own; certificates are always
// verified against whichever roots are set.
public static class HalveryTrust
{
    [DllImport("__Internal")]
    static extern void _halvery_setTrustedCAFile(string path);

    // A PEM file, or null/"" for the system's roots. Call before the client
    // starts its first exchange.
    public static void SetCAFile(string path)
    {
        _halvery_setTrustedCAFile(path ?? "");
    }
}
