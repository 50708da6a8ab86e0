namespace OrvexEngine
{
    // The argument of "OnDisconnectedFromServer" and "OnDisconnectedFromMasterServer".
    public enum NetworkDisconnection
    {
        LostConnection = 20,
        Disconnected = 19,
    }
}
