namespace OrvexEngine
{
    // Who runs a script RPC; the buffered modes also reach players that join later.
    public enum RPCMode
    {
        Server = 0,
        Others = 1,
        OthersBuffered = 5,
        All = 2,
        AllBuffered = 6,
    }
}
