using System.Collections.Generic;

// What a racer brings into a race, as the roster or the race session hands it
// to RacerLoadout.Setup: its two definitions, its ability types, its first
// three slot values and its counter values.
public sealed class LoadoutRecord
{
    public string firstDefinitionId;
    public string secondDefinitionId;
    public List<ClassAbility.AbilityTypes> abilityTypes = new List<ClassAbility.AbilityTypes>();
    public int[] slotValues = new int[3];
    public int[] counterValues = new int[0];
}
