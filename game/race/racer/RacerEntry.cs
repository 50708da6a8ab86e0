using System.Collections.Generic;

// The race session's entry of a racer: its two definitions, its three slot
// ids and the abilities it carries. The player's loadout is set up from the
// first one and the save.
public sealed class RacerEntry
{
    public const int SlotCount = 3;

    public string firstDefinitionId;
    public string secondDefinitionId;
    public string[] slotIds = new string[SlotCount];
    public List<RacerEntryAbility> abilities = new List<RacerEntryAbility>();
}
