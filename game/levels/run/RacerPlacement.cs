using OrvexEngine;

// Where the racers of one stage start; every placed slot index adds to
// the slot offset.
public sealed class RacerPlacement
{
    public int stage;
    public Vector3 position;
    public Quaternion rotation;
    public int slotOffset;

    public RacerPlacement(Vector3 position, Quaternion rotation, int stage, int slotOffset)
    {
        this.position = position;
        this.rotation = rotation;
        this.stage = stage;
        this.slotOffset = slotOffset;
    }
}
