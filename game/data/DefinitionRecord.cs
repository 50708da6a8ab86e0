using OrvexEngine;

// The shared stats record of the active perks: base values plus bonuses,
// readable once it has been initialised.
public sealed class DefinitionRecord
{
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
}
