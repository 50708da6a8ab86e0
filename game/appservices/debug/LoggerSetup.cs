using System.Collections.Generic;
using WyndleUtils;

// Sets up the channel logger when it wakes: only the start-up channel
// passes, and every message carries its channel name in the channel's colour.
public sealed class LoggerSetup : SingletonBehaviour<LoggerSetup>
{
    public static readonly string AllowedChannel = LogChannel.Startup.ToString();

    public override void Awake()
    {
        base.Awake();
        var filter = new LogChannelFilter(new List<string> { AllowedChannel });
        var formatter = new LogColourFormatter();
        WyndleLog.Configure(filter.Accepts, formatter.Format);
    }
}
