using OrvexEngine;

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
    // The computer racers' reaction floor in percent, by the race's
    // difficulty (the asset loader's; the last element past the table's end).
    public int[] difficultyChances = { 60, 70, 80, 90, 100 };
    // The progress under which computer racers may ease off: the base less
    // a step per difficulty, never below 0.
    public float easeOffProgressBase = 0.6f;
    public float easeOffProgressStep = 0.1f;
    public float maximumSpeed = 102f;
    public float minimumSpeed = 43f;
    public float statMinimum = 3f;
    public float statMaximum = 10f;
    public float biasRange = 15f;
    public float weight = 0.5f;

    // The speed of a computer racer: the race value moved up by its bias and
    // down by the player's stat, within the speed bounds.
    public float ComputeSpeed(float raceValue, float playerStat, float bias)
    {
        float span = maximumSpeed - minimumSpeed;
        float offset = span * (bias - statMinimum) / biasRange -
                       span * (playerStat - statMinimum) / (statMaximum - statMinimum);
        return Mathf.Clamp(raceValue + weight * offset, minimumSpeed, maximumSpeed);
    }

    public static void Reset()
    {
        Instance = new OpponentTuning();
    }
}
