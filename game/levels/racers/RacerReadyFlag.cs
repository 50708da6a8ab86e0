using OrvexEngine;

// Set once a racer's board and character stand on its holder, so the race
// start can wait for them.
public sealed class RacerReadyFlag : BaseBehaviour
{
    public bool ready;
}
