// The multiplayer message record as the message test panel drives it:
// values appended to a byte buffer and read back in order.
public interface IMessageBuffer
{
    byte[] Bytes { get; }
    void WriteInt(int value);
    void WriteFloat(float value);
    void WriteString(string value);
    int ReadInt();
    float ReadFloat();
    string ReadString();
}
