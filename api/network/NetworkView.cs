using System.Runtime.CompilerServices;

namespace OrvexEngine
{
    // A game object's network identity: its view ID, the observed component
    // whose state is synchronised, and script RPCs sent through it.
    public sealed class NetworkView : Behaviour
    {
        public NetworkViewID viewID
        {
            get { NetworkViewID id; Internal_GetViewID(out id); return id; }
            set { Internal_SetViewID(ref value); }
        }

        public extern Component observed
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern NetworkStateSynchronization stateSynchronization
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern int group
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public bool isMine { get { return viewID.isMine; } }
        public NetworkPlayer owner { get { return viewID.owner; } }

        // Calls the named RPC method on this view's game object on the peers the mode names.
        public void RPC(string name, RPCMode mode, params object[] args)
        {
            Internal_RPC(this, name, (int)mode, -1, args);
        }

        // Calls the named RPC method on one player only.
        public void RPC(string name, NetworkPlayer target, params object[] args)
        {
            Internal_RPC(this, name, 3, target.index, args);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_GetViewID(out NetworkViewID viewID);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Internal_SetViewID(ref NetworkViewID viewID);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_RPC(NetworkView view, string name, int mode, int target, object[] args);
    }
}
