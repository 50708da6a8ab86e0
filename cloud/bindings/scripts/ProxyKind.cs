public enum ProxyKind
{
    ToCreate = 0,
    Existing = 1,
}
