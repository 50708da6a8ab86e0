using System;
using System.Net;
using System.Text;

// A received message of the LAN transport's UDP layer, read in the layer's
// encodings (see UdpOutgoingMessage). A read never passes the end: one that
// would fails with IndexOutOfRangeException and takes nothing.
public class UdpIncomingMessage : IValueReader
{
    readonly byte[] data;
    int position;

    public UdpIncomingMessage(byte[] received)
    {
        data = received ?? new byte[0];
        Kind = UdpMessageKind.Data;
    }

    public UdpIncomingMessage(int kind, byte[] body, IPEndPoint sender, UdpConnection connection)
        : this(body)
    {
        Kind = kind;
        SenderEndPoint = sender;
        SenderConnection = connection;
    }

    // One of UdpMessageKind; Data for a message made from bare bytes.
    public int Kind { get; private set; }

    // Where the datagram came from; none for the layer's own reports.
    public IPEndPoint SenderEndPoint { get; private set; }

    // The connection it came over; none for unconnected messages.
    public UdpConnection SenderConnection { get; private set; }

    public int Position
    {
        get { return position; }
    }

    public int Length
    {
        get { return data.Length; }
    }

    public int Remaining
    {
        get { return data.Length - position; }
    }

    public byte ReadByte()
    {
        Take(1);
        return data[position - 1];
    }

    public int ReadInt()
    {
        Take(4);
        return BitConverter.ToInt32(data, position - 4);
    }

    public float ReadFloat()
    {
        Take(4);
        return BitConverter.ToSingle(data, position - 4);
    }

    public bool ReadBool()
    {
        return ReadByte() != 0;
    }

    public string ReadString()
    {
        int count = ReadInt();
        if (count < 0)
            throw new IndexOutOfRangeException("negative text length " + count);
        Take(count);
        return Encoding.UTF8.GetString(data, position - count, count);
    }

    public byte[] ReadBytes(int count)
    {
        if (count < 0)
            throw new IndexOutOfRangeException("negative byte count " + count);
        Take(count);
        var bytes = new byte[count];
        Array.Copy(data, position - count, bytes, 0, count);
        return bytes;
    }

    public byte PeekByte()
    {
        if (Remaining < 1)
            throw new IndexOutOfRangeException("1 byte wanted, 0 left");
        return data[position];
    }

    // An IPv4 or IPv6 endpoint: the address length (4 or 16), the address
    // bytes, the port as an unsigned 16-bit number.
    public IPEndPoint ReadEndPoint()
    {
        int size = ReadByte();
        if (size != 4 && size != 16)
            throw new IndexOutOfRangeException("endpoint address of " + size + " bytes");
        Take(size);
        var address = new byte[size];
        Array.Copy(data, position - size, address, 0, size);
        Take(2);
        int port = data[position - 2] | (data[position - 1] << 8);
        return new IPEndPoint(new IPAddress(address), port);
    }

    void Take(int count)
    {
        if (count > Remaining)
            throw new IndexOutOfRangeException(count + " bytes wanted, " + Remaining + " left");
        position += count;
    }
}
