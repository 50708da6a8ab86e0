using System.Runtime.InteropServices;

// The rate-the-app plug-in's exported functions, resolved against the player.
public sealed class NativeRateAppPlugin : IRateAppPlugin
{
    [DllImport("__Internal")] static extern void _SetID(string appId);
    [DllImport("__Internal")] static extern void _Setup(string appId, string title, string body, string rateLabel,
                                                        string laterLabel, string noLabel);
    [DllImport("__Internal")] static extern void _SetShowAlertThreshold(int threshold);
    [DllImport("__Internal")] static extern void _ShowRateAppAlert([MarshalAs(UnmanagedType.I1)] bool force);
    [DllImport("__Internal")] [return: MarshalAs(UnmanagedType.I1)] static extern bool _DidUserPermanentlyDismissAlert();

    public void SetID(string appId) { _SetID(appId); }

    public void Setup(string appId, string title, string body, string rateLabel, string laterLabel, string noLabel)
    {
        _Setup(appId, title, body, rateLabel, laterLabel, noLabel);
    }

    public void SetShowAlertThreshold(int threshold) { _SetShowAlertThreshold(threshold); }
    public void ShowRateAppAlert(bool force) { _ShowRateAppAlert(force); }
    public bool DidUserPermanentlyDismissAlert() { return _DidUserPermanentlyDismissAlert(); }
}
