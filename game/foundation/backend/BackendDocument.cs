public sealed class BackendDocument
{
    public string id;
    public string json;
}
