using System;
using System.Text;

// The byte message of the Bluetooth and peer-to-peer Wi-Fi transports: a type
// code, then the body. Little-endian, no padding; the bool is inverted on the
// wire (0 is true), which both devices rely on. Appends grow the array by
// exactly what they add and never move the read position; reads never change
// the data. A read past the end fails with IndexOutOfRangeException, the
// bytes it already took staying taken.
public class BluetoothMessage : IValueWriter, IValueReader
{
    byte[] data = new byte[0];
    int position;

    public BluetoothMessage()
    {
    }

    public BluetoothMessage(byte[] received)
    {
        data = received ?? new byte[0];
    }

    public byte[] Data
    {
        get { return data; }
        set { data = value ?? new byte[0]; }
    }

    public int Position
    {
        get { return position; }
    }

    public int Remaining
    {
        get { return data.Length - position; }
    }

    public void WriteByte(byte value)
    {
        Append(new[] { value });
    }

    public void WriteInt(int value)
    {
        Append(new[] { (byte)value, (byte)(value >> 8), (byte)(value >> 16), (byte)(value >> 24) });
    }

    public void WriteBool(bool value)
    {
        WriteByte(value ? (byte)0 : (byte)1);
    }

    public void WriteFloat(float value)
    {
        byte[] bytes = BitConverter.GetBytes(value);
        if (!BitConverter.IsLittleEndian)
            Array.Reverse(bytes);
        Append(bytes);
    }

    public void WriteString(string value)
    {
        byte[] bytes = new UTF8Encoding().GetBytes(value ?? "");
        WriteInt(bytes.Length);
        Append(bytes);
    }

    public byte ReadByte()
    {
        if (position >= data.Length)
            throw new IndexOutOfRangeException("read past the end of a " + data.Length + "-byte message");
        return data[position++];
    }

    public int ReadInt()
    {
        int b0 = ReadByte();
        int b1 = ReadByte();
        int b2 = ReadByte();
        int b3 = ReadByte();
        return b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
    }

    public float ReadFloat()
    {
        var bytes = new byte[4];
        for (int i = 0; i < 4; ++i)
            bytes[i] = ReadByte();
        if (!BitConverter.IsLittleEndian)
            Array.Reverse(bytes);
        return BitConverter.ToSingle(bytes, 0);
    }

    public bool ReadBool()
    {
        return ReadByte() == 0;
    }

    // The count is checked against the bytes left before anything is made
    // from it: a count the message cannot hold takes the rest and fails as
    // any read past the end does.
    public string ReadString()
    {
        int count = ReadInt();
        if (count < 0)
            throw new IndexOutOfRangeException("negative text length " + count);
        if (count > Remaining)
        {
            position = data.Length;
            throw new IndexOutOfRangeException("text length " + count + " beyond the end of the message");
        }
        string text = Encoding.UTF8.GetString(data, position, count);
        position += count;
        return text;
    }

    public byte PeekByte()
    {
        return Peek(ReadByte);
    }

    public int PeekInt()
    {
        return Peek(ReadInt);
    }

    public float PeekFloat()
    {
        return Peek(ReadFloat);
    }

    public bool PeekBool()
    {
        return Peek(ReadBool);
    }

    public string PeekString()
    {
        return Peek(ReadString);
    }

    T Peek<T>(Func<T> read)
    {
        int start = position;
        try
        {
            return read();
        }
        finally
        {
            position = start;
        }
    }

    void Append(byte[] bytes)
    {
        var grown = new byte[data.Length + bytes.Length];
        Buffer.BlockCopy(data, 0, grown, 0, data.Length);
        Buffer.BlockCopy(bytes, 0, grown, data.Length, bytes.Length);
        data = grown;
    }
}
