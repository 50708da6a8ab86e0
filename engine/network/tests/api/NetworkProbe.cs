using System.Runtime.CompilerServices;

// Native functions of the network test host: a second player (a native
// client manager) on 127.0.0.1 and the pump that updates both peers.
namespace OrvexEngine.Tests
{
    internal static class NetworkProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void NetworkPump(int rounds);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int ClientConnect(int port, string password);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ClientDisconnect();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int ClientPlayerID();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string ClientNotices();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int ServerPort();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool ClientSendRPC(string name, ref NetworkViewID view, int value);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ClientWatchView(ref NetworkViewID view);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern float ClientWatchedPosition(int axis);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ClientShareInt(ref NetworkViewID view);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ClientAllocateViewID(out NetworkViewID view);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int ClientGetInt();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ClientSetInt(int value);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ClientWatchBody(ref NetworkViewID view);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern float ClientBodyValue(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void RegisterNetworkPrefab(GameObject prefab, int guidWord);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int ClientCreatedViews();
        // Starts the host's loopback master server; its port.
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int StartMasterServer();

        // Pumps until the condition holds, for at most three seconds.
        public static bool PumpUntil(System.Func<bool> done)
        {
            for (int i = 0; i < 600; ++i)
            {
                NetworkPump(1);
                if (done())
                    return true;
            }
            return false;
        }
    }
}
