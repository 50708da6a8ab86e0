// A racer's two definitions: its first from table 0, its second from table 1.
public sealed class DefinitionPair
{
    public readonly DefinitionEntry first;
    public readonly DefinitionEntry second;

    public DefinitionPair(DefinitionEntry first, DefinitionEntry second)
    {
        this.first = first;
        this.second = second;
    }
}
