// Delivery kinds of the UDP layer's sends. Every reliable kind travels in
// the connection's one ordered sequence, which also meets what the
// unordered and sequenced kinds promise.
public static class UdpDelivery
{
    public const int Unreliable = 1;
    public const int ReliableUnordered = 34;
    public const int ReliableSequenced = 35;
    public const int ReliableOrdered = 67;

    public static bool IsReliable(int delivery)
    {
        return delivery == ReliableUnordered || delivery == ReliableSequenced || delivery == ReliableOrdered;
    }
}
