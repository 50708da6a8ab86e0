// An event the LAN session keeps to replay to every later connection.
public sealed class BufferedEvent
{
    public BufferedEvent(RemoteEventName name, object[] values, byte delivery)
    {
        Name = name;
        Values = values ?? new object[0];
        Delivery = delivery;
    }

    public RemoteEventName Name { get; private set; }
    public object[] Values { get; private set; }
    public byte Delivery { get; private set; }
}
