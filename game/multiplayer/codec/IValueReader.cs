// The read primitives a value list is read with. A read past the end fails
// with IndexOutOfRangeException; Remaining lets a reader check a count it
// was sent before it acts on it.
public interface IValueReader
{
    int Remaining { get; }
    byte ReadByte();
    int ReadInt();
    float ReadFloat();
    bool ReadBool();
    string ReadString();
}
