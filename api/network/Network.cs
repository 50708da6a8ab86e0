using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // The process's multiplayer session: start a server or connect to one, the
    // players, view IDs, the RPC buffer and the send rate.
    public sealed class Network
    {
        // Starts a server for up to `connections` players on the given port (0 picks a free one).
        public static NetworkConnectionError InitializeServer(int connections, int listenPort)
        {
            return (NetworkConnectionError)Internal_InitializeServer(connections, listenPort);
        }

        public static NetworkConnectionError Connect(string IP, int remotePort)
        {
            return Connect(IP, remotePort, "");
        }

        public static NetworkConnectionError Connect(string IP, int remotePort, string password)
        {
            if (string.IsNullOrEmpty(IP))
                return NetworkConnectionError.EmptyConnectTarget;
            return (NetworkConnectionError)Internal_Connect(IP, remotePort, password ?? "");
        }

        // Connects to the server with that GUID through the NAT facilitator.
        public static NetworkConnectionError Connect(string GUID, string password)
        {
            if (string.IsNullOrEmpty(GUID))
                return NetworkConnectionError.EmptyConnectTarget;
            return (NetworkConnectionError)Internal_ConnectToGuid(GUID, password ?? "");
        }

        // The NAT facilitator; no host until one is set.
        public static extern string natFacilitatorIP
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern int natFacilitatorPort
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // The relay proxy; no host until one is set. A server started with it
        // on takes relayed players, a client connects through it.
        public static extern bool useProxy
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern string proxyIP
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern int proxyPort
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // The connection tester; no host until one is set.
        public static string connectionTesterIP = "";
        public static int connectionTesterPort = 10737;

        // How reachable this peer is; Undetermined while the test runs.
        public static ConnectionTesterStatus TestConnection()
        {
            return TestConnection(false);
        }

        public static ConnectionTesterStatus TestConnection(bool forceTest)
        {
            return (ConnectionTesterStatus)Internal_TestConnection(connectionTesterIP ?? "", connectionTesterPort, false, forceTest);
        }

        public static ConnectionTesterStatus TestConnectionNAT()
        {
            return TestConnectionNAT(false);
        }

        public static ConnectionTesterStatus TestConnectionNAT(bool forceTest)
        {
            return (ConnectionTesterStatus)Internal_TestConnection(connectionTesterIP ?? "", connectionTesterPort, true, forceTest);
        }

        // The level prefix scene view IDs of levels loaded from now on get,
        // so the views of two levels never share an ID (0 until set).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetLevelPrefix(int prefix);

        public static void Disconnect()
        {
            Disconnect(200);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Disconnect(int timeout);

        public static void RemoveRPCs(NetworkPlayer playerID)
        {
            RemoveRPCs(playerID.index, NetworkViewID.unassigned, AllGroups);
        }

        public static void RemoveRPCs(NetworkPlayer playerID, int group)
        {
            RemoveRPCs(playerID.index, NetworkViewID.unassigned, GroupBit(group));
        }

        public static void RemoveRPCs(NetworkViewID viewID)
        {
            RemoveRPCs(-1, viewID, AllGroups);
        }

        public static void RemoveRPCsInGroup(int group)
        {
            RemoveRPCs(-1, NetworkViewID.unassigned, GroupBit(group));
        }

        public static NetworkViewID AllocateViewID()
        {
            NetworkViewID id;
            Internal_AllocateViewID(out id);
            return id;
        }

        public static extern string incomingPassword
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern float sendRate
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern NetworkPeerType peerType { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static bool isServer { get { return peerType == NetworkPeerType.Server; } }
        public static bool isClient { get { return peerType == NetworkPeerType.Client; } }

        public static NetworkPlayer player { get { return new NetworkPlayer(Internal_GetPlayer()); } }

        // Every other connected player.
        public static NetworkPlayer[] connections
        {
            get
            {
                int[] ids = Internal_GetConnections();
                NetworkPlayer[] players = new NetworkPlayer[ids.Length];
                for (int i = 0; i < ids.Length; ++i)
                    players[i] = new NetworkPlayer(ids[i]);
                return players;
            }
        }

        public static extern int maxConnections { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Seconds on the network clock, the one message timestamps use.
        public static extern double time { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        const int AllGroups = unchecked((int)0xFFFFFFFF);

        static void RemoveRPCs(int playerIndex, NetworkViewID viewID, int groupMask)
        {
            Internal_RemoveRPCs(playerIndex, ref viewID, groupMask);
        }

        // Creates the prefab here and on every peer, with view IDs of this
        // player; null when it cannot (the reason is logged).
        public static Object Instantiate(Object prefab, Vector3 position, Quaternion rotation, int group)
        {
            return INTERNAL_CALL_Instantiate(prefab, ref position, ref rotation, group);
        }

        // Removes the object of the view everywhere.
        public static void Destroy(NetworkViewID viewID)
        {
            Internal_DestroyViewID(ref viewID);
        }

        // Removes the game object (through its network view) everywhere.
        public static void Destroy(GameObject gameObject)
        {
            if (gameObject == null)
                return;
            NetworkView view = gameObject.GetComponent<NetworkView>();
            if (view == null)
            {
                Debug.LogError("Couldn't destroy game object because no network view is attached to it.", gameObject);
                return;
            }
            Destroy(view.viewID);
        }

        static int GroupBit(int group)
        {
            return group >= 0 && group < 32 ? 1 << group : 0;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int Internal_InitializeServer(int connections, int listenPort);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int Internal_Connect(string IP, int remotePort, string password);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int Internal_ConnectToGuid(string guid, string password);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int Internal_TestConnection(string host, int port, bool natTest, bool forceTest);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_RemoveRPCs(int playerIndex, ref NetworkViewID viewID, int channelMask);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_AllocateViewID(out NetworkViewID viewID);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern Object INTERNAL_CALL_Instantiate(Object prefab, ref Vector3 position, ref Quaternion rotation,
                                                       int group);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_DestroyViewID(ref NetworkViewID viewID);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int Internal_GetPlayer();

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int[] Internal_GetConnections();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern bool Internal_IsViewIDMine(ref NetworkViewID viewID);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int Internal_FindViewIDOwner(ref NetworkViewID viewID);
    }
}
