// The kind of a mission group, by its member name in the mission table.
public enum MissionGroupKind
{
    Story,
    Event,
    Bonus,
}
