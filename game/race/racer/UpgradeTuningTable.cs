using OrvexEngine;

// The scene's per-level tuning arrays that the charge meters and the
// ability components read.
public sealed class UpgradeTuningTable : SingletonBehaviour<UpgradeTuningTable>
{
    public static readonly int LevelCount = 7;
    public static readonly int SlotCount = 6;
    public static readonly int TierCount = 3;

    public float[] slotValuesA = new float[SlotCount];
    public float[] slotValuesB = new float[SlotCount];
    public float[] levelValuesA = new float[LevelCount];
    public float[] levelValuesB = new float[LevelCount];
    public float[] levelValuesC = new float[LevelCount];
    public float[] abilityLevelValues = new float[LevelCount];
    public float[] levelValuesE = new float[LevelCount];
    // Charge gained per second by a computer racer, by difficulty.
    public float[] opponentFillRates = { 1f, 1f, 1f, 1f, 1f, 1f, 1f };
    public float[] levelValuesG = new float[LevelCount];
    public float[] levelValuesH = new float[LevelCount];
    public float[] levelValuesI = new float[LevelCount];
    public float[] levelValuesJ = new float[LevelCount];
    public float[] levelValuesK = new float[LevelCount];
    public float[] tierValuesA = new float[TierCount];
    public float[] tierValuesB = new float[TierCount];
}
