using OrvexEngine;

// Which player a racer belongs to: set on the players' racers (one per local
// player); computer racers have no owner.
public sealed class PlayerSlot : BaseBehaviour
{
    public sealed class Owner
    {
        public int playerIndex;
    }

    public Owner owner;
}
