using OrvexEngine;

// A racer's class ability: a use counter, a ready flag and the values its
// kind derives. The racer loadout keeps three of them (AbilitySlotSet).
public partial class ClassAbility : BaseBehaviour
{
    // The three ability kinds, in slot order.
    public enum AbilityTypes
    {
        Sprint = 0,
        Guard = 1,
        Strike = 2,
    }

    public int counter;
    public bool ready;
    public bool opponentOwned;
    public float[] recordValues = new float[2];

    public virtual bool IsReady()
    {
        return ready;
    }

    // The ability's strength and its duration in seconds.
    public virtual float GetStrength()
    {
        return recordValues[0];
    }

    public virtual float GetDuration()
    {
        return recordValues[1];
    }
}
