using System;
using System.Globalization;
using OrvexEngine;

// Development builds tell a collector which device ran when; release builds
// send nothing. The sending itself is the collector's: a build that has one
// fills Sender.
public sealed class DebugPing : SingletonBehaviour<DebugPing>
{
    public const string PingTargetDefault = "dev-ping";
    public const string PingChannelDefault = "builds";
    public const string PingSeparator = " @ ";

    public string Target = PingTargetDefault;
    public string Channel = PingChannelDefault;
    public bool Enabled = true;

    // (target, text, flag); empty: nothing is sent.
    public static Action<string, string, bool> Sender;
    public static Func<bool> DebugBuild = () => Debug.isDebugBuild;
    public static Func<string> DeviceName = () => SystemInfo.deviceName;

    public void Send(bool flag)
    {
        if (!Enabled || !DebugBuild() || string.IsNullOrEmpty(Target) || Sender == null)
            return;
        string text = DeviceName() + PingSeparator + GameClock.Now().ToString("u", CultureInfo.InvariantCulture);
        Sender(Target, text, flag);
    }
}
