// How hard a mission is, by its member name in the mission table.
public enum MissionDifficulty
{
    Easy,
    Medium,
    Hard,
    Extreme,
}
