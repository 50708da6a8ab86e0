// The shared constants of the computer racers and of bumped racers.
public sealed class OpponentTuning
{
    public static OpponentTuning Instance = new OpponentTuning();

    // A bumped or spun-out racer's follower speed drops to this.
    public float bumpSpeed = 5.0f;
    public bool useDistancePolicy = true;
    public float farBehindDistance = 100f;
    public float laneRivalDistance = 7f;
    public float decisionCooldown = 5f;
    public float contactDistance = 4.5f;
    public float initialReactionChance = 100f;
    public float reactionChanceDecay = 5f;
    public float reactionSettleTime = 0.5f;
    public float profileJitter = 0.25f;
    public float aimHoldTime = 0.5f;
    public float idleLaneChangeTime = 5f;
    // Speed of a computer racer: the race value scaled by the player's stat
    // and the racer's bias.
    public float speedPerStat = 0.01f;

    public float ComputeSpeed(float raceValue, float playerStat, float bias)
    {
        return raceValue * (1f + playerStat * speedPerStat) + bias;
    }

    public static void Reset()
    {
        Instance = new OpponentTuning();
    }
}
