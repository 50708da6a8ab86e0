using OrvexEngine;

// The power-up rules of the current race content.
public sealed class RaceContentRules
{
    // Kinds 4 and 5 take the configuration's bonuses.
    public int kind;
    public float powerupStartTime;
    public string forcedPowerupName;
    public float forcedPowerupChance;
    public float forcedPowerupUnlockTime;
    // Added to the chance of a rival beside a track pickup.
    public float rivalBonus;
    // Collectables taken in this content count for the missions.
    public bool countFlag;
}
