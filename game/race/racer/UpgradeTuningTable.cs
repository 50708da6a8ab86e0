using System.Collections.Generic;
using System.Globalization;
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

    // A computer racer's charge per second where the table gives no sound rate.
    public const float DefaultFillRate = 1f;
    // The rate multiplies a meter's fill: beyond this a meter fills at once,
    // which no table means.
    public const float MostFillRate = 1000f;

    bool fillRatesChecked;

    // The fill rate of a difficulty (limited to the last slot). A table with
    // fewer rates than difficulties, or a rate that is no number, below 0 or
    // above the most, is named once; those difficulties fill at the default rate.
    public float OpponentFillRate(int difficulty)
    {
        if (!fillRatesChecked)
            CheckFillRates();
        int index = Mathf.Clamp(difficulty, 0, SlotCount - 1);
        if (opponentFillRates == null || index >= opponentFillRates.Length || !IsSoundRate(opponentFillRates[index]))
            return DefaultFillRate;
        return opponentFillRates[index];
    }

    static bool IsSoundRate(float rate)
    {
        return !float.IsNaN(rate) && !float.IsInfinity(rate) && rate >= 0f && rate <= MostFillRate;
    }

    void CheckFillRates()
    {
        fillRatesChecked = true;
        var faults = new List<string>();
        int count = opponentFillRates == null ? 0 : opponentFillRates.Length;
        if (count < SlotCount)
            faults.Add("holds " + count + " rates for " + SlotCount + " difficulties");
        for (int i = 0; i < count && i < SlotCount; ++i)
            if (!IsSoundRate(opponentFillRates[i]))
                faults.Add("rate " + i + " is " + opponentFillRates[i].ToString(CultureInfo.InvariantCulture));
        if (faults.Count > 0)
            Debug.LogError("UpgradeTuningTable " + name + ": opponentFillRates " + string.Join(", ", faults.ToArray()) +
                           "; those difficulties fill at " + DefaultFillRate.ToString(CultureInfo.InvariantCulture) +
                           " a second");
    }
}
