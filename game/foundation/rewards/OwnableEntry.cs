// An item of the ownable catalogue: its identifier first.
public class OwnableEntry
{
    public string id;
}
