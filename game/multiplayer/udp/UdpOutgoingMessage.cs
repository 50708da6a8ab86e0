using System.IO;
using System.Net;
using System.Text;

// A message of the LAN transport's UDP layer being built. The layer's own
// encodings: little-endian numbers, a bool as 1 (true) or 0, a text as an
// int32 UTF-8 byte count and the bytes.
public class UdpOutgoingMessage : IValueWriter
{
    readonly MemoryStream stream = new MemoryStream();
    readonly BinaryWriter writer;

    public UdpOutgoingMessage()
    {
        writer = new BinaryWriter(stream, new UTF8Encoding(false));
    }

    public int Length
    {
        get { return (int)stream.Length; }
    }

    public byte[] ToArray()
    {
        writer.Flush();
        return stream.ToArray();
    }

    public void WriteByte(byte value)
    {
        writer.Write(value);
    }

    public void WriteInt(int value)
    {
        writer.Write(value);
    }

    public void WriteFloat(float value)
    {
        writer.Write(value);
    }

    public void WriteBool(bool value)
    {
        writer.Write(value ? (byte)1 : (byte)0);
    }

    public void WriteString(string value)
    {
        byte[] bytes = Encoding.UTF8.GetBytes(value ?? "");
        writer.Write(bytes.Length);
        writer.Write(bytes);
    }

    public void WriteEndPoint(IPEndPoint endPoint)
    {
        byte[] address = endPoint.Address.GetAddressBytes();
        writer.Write((byte)address.Length);
        writer.Write(address);
        writer.Write((ushort)endPoint.Port);
    }

    public void WriteBytes(byte[] bytes)
    {
        writer.Write(bytes);
    }
}
