// The shared values of the running race, reset together at its start.
public static class RaceState
{
    public static int counterA;
    public static int coinsCollected;
    // The player's distance this race.
    public static float distanceStat;
    public static float raceStartTime;
    public static int currentLane;
    public static string lastActionName;
    public static string statText;
    public static int counterB;
    public static int counterC;
    public static int counterD;
    public static string resultKey;
    public static int chargeReleases;
    public static int counterE;
    public static bool finishFlag;
    public static bool flagA;
    public static bool flagB;
    public static string currentContentId;
    public static bool uiFlag;
    // Uses of the special ability this race.
    public static int abilityUses;
    // Continues the player took this race.
    public static int continues;

    static RaceState()
    {
        Reset();
    }

    public static void Reset()
    {
        counterA = 0;
        coinsCollected = 0;
        distanceStat = 0f;
        raceStartTime = 0f;
        currentLane = 1;
        lastActionName = string.Empty;
        statText = string.Empty;
        counterB = 0;
        counterC = 0;
        counterD = 0;
        resultKey = string.Empty;
        chargeReleases = 0;
        counterE = 0;
        finishFlag = false;
        flagA = false;
        flagB = false;
        currentContentId = string.Empty;
        uiFlag = false;
        abilityUses = 0;
        continues = 0;
    }
}
