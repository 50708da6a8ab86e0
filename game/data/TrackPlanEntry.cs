using OrvexEngine;

// One piece of a track plan: an element of each of the plan's piece lists.
public class TrackPlanEntry
{
    public string Name;
    public string TextA;
    public string TextB;
    public string TextC;
    public string TextD;
    public bool Fixed;
    public int Variant;
}
