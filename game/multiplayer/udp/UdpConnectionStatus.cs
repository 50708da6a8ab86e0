// A connection's status as StatusChanged messages report it (first byte of
// their body, then the reason text).
public static class UdpConnectionStatus
{
    public const byte None = 0;
    public const byte InitiatedConnect = 1;
    public const byte RespondedAwaitingApproval = 3;
    public const byte Connected = 5;
    public const byte Disconnecting = 6;
    public const byte Disconnected = 7;
}
