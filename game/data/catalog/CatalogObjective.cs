public sealed class CatalogObjective
{
    public string Id;
    public int RewardPoints;
    // The picture the race briefing shows for a mission's first objective.
    public string ImageName;
}
