using System.Collections;
using System.Globalization;
using OrvexEngine;

// The shared stats record of the active perks: base values plus bonuses,
// readable once it has been initialised, and the race-time bonuses paid from
// its stats.
public sealed class DefinitionRecord
{
    public const int StatCount = 39;
    // Minutes of unpaused race time between two timed awards.
    public const int TimedBonusStat = 23;
    public const int HitBonusStat = 17;
    public const int HitEffectKind = 11;
    const float SecondsPerMinute = 60.0f;

    // Named in the log when the record's host starts.
    public string recordId = string.Empty;
    // The raw table texts of the stats.
    public readonly string[] statTexts = new string[StatCount];
    // Stats the active perks may add to; all on from the start so the first
    // recomputation already counts every perk.
    public readonly bool[] statEnabled = AllEnabled();

    static DefinitionRecord instance;

    float[] baseValues = new float[0];
    float[] bonusValues = new float[0];
    bool initialised;

    public static DefinitionRecord Instance
    {
        get { return instance ?? (instance = new DefinitionRecord()); }
    }

    public static void Reset()
    {
        instance = null;
    }

    public void Initialise(float[] baseValues, float[] bonusValues)
    {
        this.baseValues = baseValues ?? new float[0];
        this.bonusValues = bonusValues ?? new float[0];
        initialised = true;
    }

    public float GetStatValue(int index)
    {
        if (!initialised)
        {
            Debug.LogWarning("DefinitionRecord: stat " + index + " read before the record was initialised");
            return 0f;
        }
        return At(baseValues, index) + At(bonusValues, index);
    }

    static float At(float[] values, int index)
    {
        return index >= 0 && index < values.Length ? values[index] : 0f;
    }

    static bool[] AllEnabled()
    {
        var flags = new bool[StatCount];
        for (int i = 0; i < flags.Length; ++i)
            flags[i] = true;
        return flags;
    }

    public IEnumerator WaitForSaveData()
    {
        while (!SaveManager.IsLoaded)
            yield return new WaitForEndOfFrame();
        RecomputeStats();
    }

    // Base values from the saved active perks: each adds its value to the
    // stat its kind names.
    public void RecomputeStats()
    {
        if (baseValues.Length < StatCount)
            baseValues = new float[StatCount];
        for (int i = 0; i < baseValues.Length; ++i)
            baseValues[i] = 0f;
        PlayerSaveData data = SaveManager.Data;
        if (data != null)
            foreach (AbilityRecord perk in data.GetActiveAbilities())
                if (perk.Kind >= 0 && perk.Kind < StatCount && statEnabled[perk.Kind])
                    baseValues[perk.Kind] += perk.Value;
        ShopPurchasableManager.Instance.AddUpgradeStats(baseValues);
        initialised = true;
    }

    // Pays the timed stat award after every interval of unpaused race time;
    // runs for the life of its host.
    public IEnumerator RunTimedBonus()
    {
        // One instance for the life of the loop: it runs every frame of a race.
        var endOfFrame = new WaitForEndOfFrame();
        float elapsed = 0f;
        while (true)
        {
            if (SingletonBehaviour<RaceSession>.Exists && !RaceSession.isPausedGlobal)
                elapsed += Time.deltaTime;
            float interval;
            if (TryParseStat(TimedBonusStat, out interval) && elapsed >= SecondsPerMinute * interval)
            {
                EventBus.Broadcast(ScoreKeeper.NamedAwardEvent, ScoreKeeper.AwardStat);
                elapsed = 0f;
            }
            yield return endOfFrame;
        }
    }

    bool TryParseStat(int index, out float value)
    {
        value = 0f;
        string text = statTexts[index];
        return text != null && float.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out value);
    }

    // A hit of the player's racer: coins and a flash of the hit effect by
    // the hit stat; both carry the stat's low byte.
    public IEnumerator GrantStatBonus()
    {
        GameObject racer = RaceSession.PlayerObject;
        int amount = (int)GetStatValue(HitBonusStat);
        byte low = unchecked((byte)amount);
        EventBus.Broadcast(PickupItem.PickupEventAEvent, racer, new CountdownValue(low, low));
        EventBus.Broadcast(EffectRequest.RequestedEvent, new EffectRequest(HitEffectKind, true, racer, low != 0));
        yield return null;
    }
}
