// The UDP layer's own datagrams: a frame type byte, then its fields in the
// layer's encodings. A payload is an int32 length and the bytes; the length
// must match what the datagram holds.
static class UdpFrame
{
    public const byte ConnectRequest = 1;    // text application identifier
    public const byte ConnectAccept = 2;     // none
    public const byte ConnectDeny = 3;       // text reason
    public const byte Disconnect = 4;        // text reason
    public const byte Reliable = 5;          // int32 sequence, payload
    public const byte Unreliable = 6;        // payload
    public const byte Ack = 7;               // int32 sequence
    public const byte Unconnected = 8;       // payload
    public const byte DiscoveryRequest = 9;  // text application identifier
    public const byte DiscoveryResponse = 10; // text application identifier, payload
    public const byte LatencyPing = 11;      // float32 sender time
    public const byte LatencyPong = 12;      // float32 echoed time
    public const byte Introduction = 13;     // text application identifier, endpoint, text token
    public const byte Punch = 14;            // text application identifier, text token

    // Nothing larger is sent or read; a message that would not fit is refused.
    public const int MaxDatagram = 8192;
    public const int MaxPayload = MaxDatagram - 64;
}
