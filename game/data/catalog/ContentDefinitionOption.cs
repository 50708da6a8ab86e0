// A per-definition option record (a track world setting).
public sealed class ContentDefinitionOption
{
    public string Id;
    public float ValueA;
    public float ValueB;
    public float ValueC;
    public float ValueD;
    public float ValueE;

    public bool HasId()
    {
        return !string.IsNullOrEmpty(Id);
    }
}
