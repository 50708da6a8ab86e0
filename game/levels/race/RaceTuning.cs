using OrvexEngine;

// The race scene's tuning numbers: the per-stage tables, the opponent speed
// adjustment and the spawner and racer constants. The scene may override
// every value; these are the defaults.
public class RaceTuning : MonoBehaviour
{
    // The stage factors when the scene sets none.
    static readonly float[] DefaultStageFactors = { 1.0f, 1.05f, 1.1f, 1.15f, 1.2f };

    static RaceTuning instance;

    public int[] stageLevels = { 0, 2, 4, 5 };
    public float[] stageFactors = (float[])DefaultStageFactors.Clone();
    public float speedMax = 102.0f;
    public float speedMin = 43.0f;
    public float gapRange = 10.0f;
    public float gapOffset = 3.0f;
    public float countRange = 20.0f;
    public float countOffsetA = 2.0f;
    public float countOffsetB = 2.0f;
    public float adjustWeight = 0.5f;
    public int spawnFlag = 1;
    public float spawnA = 7.0f;
    public float spawnB = 100.0f;
    public float spawnC = 5.0f;
    public float decayStart = 0.6f;
    public float decayStep = 0.1f;
    public float spawnD = 5.0f;
    public float spawnE = 4.5f;
    public float spawnF = 100.0f;
    public float spawnG = 5.0f;
    public float racerA = 1.1f;
    public float racerB = 1.0f;
    public float racerC = 0.9f;
    public float racerD = 0.9f;
    public float racerE = 0.5f;
    public float racerF = 3.0f;
    public float racerG = 0.25f;
    public float racerH = 0.5f;
    public float racerI = 5.0f;

    public static bool Exists
    {
        get { return instance != null; }
    }

    public static RaceTuning Instance
    {
        get { return instance; }
    }

    public void Awake()
    {
        instance = this;
    }

    public void OnDestroy()
    {
        if (ReferenceEquals(instance, this))
            instance = null;
    }

    // An opponent's speed: the base speed moved by half the difference of the
    // racer-count term and the gap term, clamped to the speed bounds.
    public float AdjustSpeed(float baseSpeed, float gap, float count)
    {
        double range = (double)speedMax - speedMin;
        float countTerm = (float)(range * (count - 1.0 - countOffsetA) / (countRange - (countOffsetA + 1.0 + countOffsetB)));
        float gapTerm = (float)(range * ((double)gap - gapOffset) / ((double)gapRange - gapOffset));
        float result = (float)(baseSpeed + (float)((double)countTerm - gapTerm) * (double)adjustWeight);
        if (result > speedMax)
            result = speedMax;
        if (result < speedMin)
            result = speedMin;
        return result;
    }
}
