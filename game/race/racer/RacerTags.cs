using OrvexEngine;

// The tags that tell racers apart, and the kind of a racer object.
public static class RacerTags
{
    public const string PlayerTag = "Player";
    public const string OpponentTag = "Opponent";
    public const string RivalTag = "Rival";
    // A third tag that track objects accept as a racer.
    public const string ExtraRacerTag = "ExtraRacer";
    // What opponents' forward sensors react to; surfaces ignore it.
    public const string SensedTag = "Sensed";

    public static bool IsPlayer(GameObject racer)
    {
        return racer != null && racer.CompareTag(PlayerTag);
    }
}
