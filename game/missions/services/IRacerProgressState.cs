// The player racer's state as the progress tracker reads it (a component of
// the racer object); a racer without one reports every flag clear.
public interface IRacerProgressState
{
    // The racer is in its passing state.
    bool Passing { get; }
    bool FirstFlag { get; }
    bool SecondFlag { get; }
    bool ThirdFlag { get; }
    // The flags of its state records A and B.
    bool RecordAFlag { get; }
    bool RecordBFlag { get; }
}
