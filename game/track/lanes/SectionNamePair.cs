// Two names: the bundle counted for a placed piece and the name the placed
// section gets.
public struct SectionNamePair
{
    public string first;
    public string second;

    public SectionNamePair(string first, string second)
    {
        this.first = first;
        this.second = second;
    }
}
