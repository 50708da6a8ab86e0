using System;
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

    void Take(int count)
    {
        if (count > Remaining)
            throw new IndexOutOfRangeException(count + " bytes wanted, " + Remaining + " left");
        position += count;
    }
}
