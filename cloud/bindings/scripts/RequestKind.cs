public enum RequestKind
{
    Fetch = 1,
    Ask = 2,
    Tell = 3,
    Create = 4,
    Delete = 5,
    Query = 6,
}
