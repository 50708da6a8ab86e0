using OrvexEngine;

public struct TableStatus
{
    public bool isLoaded;
    public bool isReady;
    public string statusText;
}
