// The network ids this device gives the objects it owns: a block per player
// number, whose first id is the player's racer; the objects made during the
// race (its fired projectiles) take the block's other ids in turn, round and
// round, since an object's flight ends long before its id comes up again.
public static class NetworkIds
{
    public const int PerPlayer = 1000;

    static int lastTaken;

    public static int RacerOf(int playerNumber)
    {
        return playerNumber * PerPlayer + 1;
    }

    // The next id of this device's block, never its racer's.
    public static int Next()
    {
        lastTaken = lastTaken % (PerPlayer - 2) + 1;
        return RacerOf(MultiplayerState.LocalPlayerIndex + 1) + lastTaken;
    }
}
