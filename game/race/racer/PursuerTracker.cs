using OrvexEngine;

// The chase state of an object hunting a racer: armed while it still hunts,
// and the slot of the player it is aimed at.
public sealed class PursuerTracker : BaseBehaviour
{
    public bool armed = true;
    public PlayerSlot target;
}
