// One name of the chain spawner's list.
public class PieceRecord
{
    public string Name;
    public string Extra = string.Empty;

    public PieceRecord(string name)
    {
        Name = name;
    }
}
