using OrvexEngine;

// The value a screen gives a racer, then three floats of its settings entry.
public sealed class RacerTuning
{
    public float value;
    public float first;
    public float second;
    public float third;
}
