using OrvexEngine;

// An opponent's stats; a missing key takes the default below.
public sealed class OpponentStatsRecord
{
    public int kindA;
    public int amountA;
    public int kindB;
    public int amountB;
    public int kindC;
    public int amountC;
    public float baseValue;
    public float easeOffDistance;
    public float catchUpDistance;
    public float slowMultiplier;
    public float fastMultiplier;
    public float normalMultiplier;
    public float minimumMultiplier;
    public int abilityUses;
    public float useCooldown;
    public int chargeReleases;
    public float chargeReleaseDelay;
    public int integerD = 1;
    public int integerE;
    public int integerF;
    public float floatG = 60.0f;
}
