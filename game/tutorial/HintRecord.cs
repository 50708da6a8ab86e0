using OrvexEngine;

// A hint the game knows: a mission template the hint presenter shows as its
// bubble (pausing the race when the template says so).
public sealed class HintRecord
{
    public string id;
    public MissionTemplate template;
}
