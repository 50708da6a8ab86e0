using System.Runtime.InteropServices;

// The bundle plug-in's exported functions, resolved against the player.
public sealed class NativeBundlePlugin : IBundlePlugin
{
    [DllImport("__Internal")] static extern void _StartBundleDownload(string url);
    [DllImport("__Internal")] static extern void _SetDataCallback(DataReceivedCallback callback);
    [DllImport("__Internal")] static extern void _SetErrorCallback(ErrorReceivedCallback callback);

    // The native side keeps only function pointers: the delegates live here.
    DataReceivedCallback dataCallback;
    ErrorReceivedCallback errorCallback;

    public void StartBundleDownload(string url)
    {
        _StartBundleDownload(url);
    }

    public void SetCallbacks(DataReceivedCallback data, ErrorReceivedCallback error)
    {
        dataCallback = data;
        errorCallback = error;
        _SetDataCallback(dataCallback);
        _SetErrorCallback(errorCallback);
    }
}
