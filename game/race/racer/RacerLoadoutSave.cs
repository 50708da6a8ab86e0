using System.Collections.Generic;
using OrvexEngine;

// The player's loadout from the save: the abilities of the race session's
// first racer entry and of the selected first item, the health of the
// entry's definitions, the selected second item's slots and four saved flags.
public sealed partial class RacerLoadout
{
    // Without a selected first item or a race session's entry nothing is
    // set up (one error), where reading on would stop the race's start-up.
    public void SetupFromSave(PlayerSaveData data)
    {
        OwnedItemRecord first = data != null ? data.GetSelectedItem(0) : null;
        var source = RaceServices.Session as IRacerEntrySource;
        RacerEntry entry = source != null ? source.FirstRacerEntry : null;
        if (first == null || entry == null)
        {
            Debug.LogError("RacerLoadout: " + (first == null ? "no selected first item" : "no racer entry") +
                           " in the save; " + name + " keeps its loadout");
            return;
        }
        for (int i = 0; i < entry.abilities.Count && i < AbilityTypeCount; ++i)
            TakeAbilityKind(i, entry.abilities[i] != null ? entry.abilities[i].kindName : null);
        // The selected item's own kinds write over the entry's first ones.
        List<string> kinds = first.OtherIds;
        for (int j = 0; j < kinds.Count && j < AbilityTypeCount; ++j)
            if (kinds[j] != null)
                TakeAbilityKind(j, kinds[j]);
        OwnedItemRecord second = data.GetSelectedItem(1);
        DefinitionPair pair = GameDataTables.Instance.GetPair(entry.firstDefinitionId, entry.secondDefinitionId);
        maxHealth = (int)GameDataTables.GetCombinedStat(pair, 0);
        health = maxHealth;
        Debug.Log("RacerLoadout: " + name + " rides the saved " + entry.firstDefinitionId + " on " +
                  entry.secondDefinitionId + ", health " + health);
        statusF = 0;
        for (int k = 0; k < RacerEntry.SlotCount; ++k)
            entry.slotIds[k] = second != null && k < second.OtherIds.Count ? second.OtherIds[k] : null;
        flagA = data.flagF;
        flagB = data.flagE;
        flagC = data.flagD;
        flagD = data.flagG;
    }

    void TakeAbilityKind(int index, string kindName)
    {
        int kind = KeyedListRegistry.ParseKind(kindName);
        abilities.MarkReady(kind);
        abilityTypes[index] = (ClassAbility.AbilityTypes)kind;
    }
}
