namespace OrvexEngine
{
    // A connected peer, by its player ID; -1 is nobody.
    public struct NetworkPlayer
    {
        internal int index;

        public NetworkPlayer(int playerID)
        {
            index = playerID;
        }

        public static bool operator ==(NetworkPlayer a, NetworkPlayer b) { return a.index == b.index; }
        public static bool operator !=(NetworkPlayer a, NetworkPlayer b) { return a.index != b.index; }
        public override bool Equals(object other) { return other is NetworkPlayer && ((NetworkPlayer)other).index == index; }
        public override int GetHashCode() { return index.GetHashCode(); }
        public override string ToString() { return index.ToString(); }
    }
}
