// The records of the timed event document; made only by its parser.
public sealed class CatalogPair
{
    public string Key;
    public string Value;
}
