// How often a rival waits beside a track pickup, by the player's friend count.
public sealed class RivalConfig
{
    public const float DefaultBaseRate = 0.2f;

    public int threshold;
    public float baseRate = DefaultBaseRate;
    public float rivalChance;
}
