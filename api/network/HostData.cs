namespace OrvexEngine
{
    // One host of a master server's list, as MasterServer.PollHostList gives it.
    public sealed class HostData
    {
        public bool useNat;
        public string gameType = "";
        public string gameName = "";
        public int connectedPlayers;
        public int playerLimit;
        // The host's interface addresses, as dotted text.
        public string[] ip = new string[0];
        public int port;
        public bool passwordProtected;
        public string comment = "";
        public string hostTag = "";
    }
}
