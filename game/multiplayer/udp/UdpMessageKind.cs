// What an incoming message of the UDP layer reports. The values are flags so
// a configuration can name the kinds it wants queued.
public static class UdpMessageKind
{
    public const int Error = 0;
    public const int StatusChanged = 1;
    public const int UnconnectedData = 2;
    public const int ConnectionApproval = 4;
    public const int Data = 8;
    public const int DiscoveryRequest = 32;
    public const int DiscoveryResponse = 64;
    public const int VerboseDebugMessage = 128;
    public const int DebugMessage = 256;
    public const int WarningMessage = 512;
    public const int ErrorMessage = 1024;
    public const int NatIntroductionSuccess = 2048;
    public const int ConnectionLatencyUpdated = 4096;

    // Queued unless a configuration says otherwise.
    public const int Defaults = StatusChanged | Data | DiscoveryRequest | DiscoveryResponse | WarningMessage | ErrorMessage;
}
