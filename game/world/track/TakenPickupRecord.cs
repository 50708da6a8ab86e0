using OrvexEngine;

// A pick-up taken by one device of a nearby race.
public sealed class TakenPickupRecord
{
    public string id;
    // The network time of the take.
    public float time;
}
