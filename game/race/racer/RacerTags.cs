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

    // Marks in a lower-cased object name that keep an object out of the
    // race's pick-ups, projectiles, start and finish.
    public const string NoHitNameMarkA = "ghost";
    public const string NoHitNameMarkB = "preview";
    public const string NoHitNameMarkC = "dummy";

    // The name holds mark B or C, or mark A too when asked.
    public static bool HasNoHitMark(string name, bool withMarkA)
    {
        string lower = (name ?? string.Empty).ToLowerInvariant();
        return lower.Contains(NoHitNameMarkB) || lower.Contains(NoHitNameMarkC) ||
               (withMarkA && lower.Contains(NoHitNameMarkA));
    }

    // One of the three tags that count as a racer.
    public static bool IsRacer(GameObject racer)
    {
        return racer != null && (racer.CompareTag(PlayerTag) || racer.CompareTag(OpponentTag) ||
                                 racer.CompareTag(ExtraRacerTag));
    }

    public static bool IsPlayer(GameObject racer)
    {
        return racer != null && racer.CompareTag(PlayerTag);
    }
}
