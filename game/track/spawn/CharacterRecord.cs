// A racer's character: its identifier and the three values its appearance
// is built from.
public sealed class CharacterRecord
{
    public string id;
    public int[] values = new int[3];

    public CharacterRecord(string id, int first, int second, int third)
    {
        this.id = id;
        values = new[] { first, second, third };
    }
}
