// The write primitives a value list is written with: the byte message of
// the Bluetooth and peer-to-peer transports and the UDP layer's outgoing
// message each offer them with their own encodings.
public interface IValueWriter
{
    void WriteByte(byte value);
    void WriteInt(int value);
    void WriteFloat(float value);
    void WriteBool(bool value);
    void WriteString(string value);
}
