namespace OrvexEngine
{
    // The identity of a network view; the fields mirror the engine's record.
    public struct NetworkViewID
    {
        internal int a; // level prefix
        internal int b; // ID
        internal int c; // 1 scene, 0 allocated

        public static NetworkViewID unassigned { get { return new NetworkViewID(); } }

        public bool isMine { get { NetworkViewID self = this; return Network.Internal_IsViewIDMine(ref self); } }

        public NetworkPlayer owner
        {
            get
            {
                NetworkViewID self = this;
                return new NetworkPlayer(Network.Internal_FindViewIDOwner(ref self));
            }
        }

        public static bool operator ==(NetworkViewID x, NetworkViewID y) { return x.a == y.a && x.b == y.b && x.c == y.c; }
        public static bool operator !=(NetworkViewID x, NetworkViewID y) { return !(x == y); }
        public override bool Equals(object other) { return other is NetworkViewID && (NetworkViewID)other == this; }
        public override int GetHashCode() { return a ^ (b << 1) ^ (c << 2); }

        public override string ToString()
        {
            return c == 1 ? "SceneID: " + b + " Level Prefix: " + a : "AllocatedID: " + b;
        }
    }
}
