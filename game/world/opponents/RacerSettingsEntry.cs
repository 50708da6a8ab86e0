using OrvexEngine;

// Per-racer settings a screen gives the roster.
public sealed class RacerSettingsEntry
{
    public string id;
    public float value;
    public float first;
    public float second;
    public float third;

    public bool IsValid
    {
        get { return !string.IsNullOrEmpty(id); }
    }
}
