using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // Announces a running server on a master server and fetches the hosts of
    // a game type. Results and failures arrive as "OnMasterServerEvent",
    // "OnFailedToConnectToMasterServer" and "OnDisconnectedFromMasterServer".
    public sealed class MasterServer
    {
        // The master server; no host until one is set.
        public static extern string ipAddress
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern int port
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // Seconds between host updates; 0 or less sends none.
        public static extern int updateRate
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // A dedicated server does not count itself as a player.
        public static extern bool dedicatedServer
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static void RegisterHost(string gameTypeName, string gameName)
        {
            RegisterHost(gameTypeName, gameName, "");
        }

        public static void RegisterHost(string gameTypeName, string gameName, string comment)
        {
            Internal_RegisterHost(gameTypeName ?? "", gameName ?? "", comment ?? "");
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UnregisterHost();

        public static void RequestHostList(string gameTypeName)
        {
            Internal_RequestHostList(gameTypeName ?? "");
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearHostList();

        // The hosts of the last list received.
        public static HostData[] PollHostList()
        {
            int count = Internal_GetHostCount();
            HostData[] hosts = new HostData[count];
            for (int i = 0; i < count; ++i)
            {
                HostData host = new HostData();
                host.useNat = Internal_GetHostNumber(i, 0) != 0;
                host.connectedPlayers = Internal_GetHostNumber(i, 1);
                host.playerLimit = Internal_GetHostNumber(i, 2);
                host.port = Internal_GetHostNumber(i, 3);
                host.passwordProtected = Internal_GetHostNumber(i, 4) != 0;
                host.gameType = Internal_GetHostText(i, 0);
                host.gameName = Internal_GetHostText(i, 1);
                host.comment = Internal_GetHostText(i, 2);
                host.hostTag = Internal_GetHostText(i, 3);
                string ip = Internal_GetHostText(i, 4);
                host.ip = ip.Length == 0 ? new string[0] : ip.Split('\n');
                hosts[i] = host;
            }
            return hosts;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_RegisterHost(string gameTypeName, string gameName, string comment);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_RequestHostList(string gameTypeName);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int Internal_GetHostCount();

        // 0 NAT, 1 connected players, 2 player limit, 3 port, 4 password protected.
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int Internal_GetHostNumber(int index, int field);

        // 0 game type, 1 game name, 2 comment, 3 host tag, 4 addresses one a line.
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern string Internal_GetHostText(int index, int field);
    }
}
