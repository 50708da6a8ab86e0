using System.Collections.Generic;
using OrvexEngine;

// The run's racer records: which characters race (a named set, or random
// opponents of the selection), the character a race-character mission
// forces, and the requests handed to the selection controller.
public partial class AssetSetLoader
{
    public const string DefaultBoardVariant = "default";
    public const string AlternativeBoardVariant = "alternative";
    // The statistic of missions that ask for a race with one character.
    public const string RaceCharacterStat = ProgressEvents.RaceCharacter;
    // The play mode of a named set of racers.
    public const int NamedSetMode = 2;

    public static readonly List<RacerLoadRequest> preparedRecords = new List<RacerLoadRequest>();

    static int SettingsMode
    {
        get
        {
            RaceSettings settings = RaceSession.Settings;
            return settings != null && settings.playMode != null ? settings.playMode.mode : 0;
        }
    }

    public static void PrepareAssets()
    {
        preparedRecords.Clear();
        if (SettingsMode == NamedSetMode)
        {
            string name = SaveManager.Data.GetSelectionNameOrDefault();
            NamedAssetEntry entry = string.IsNullOrEmpty(name) ? null : NamedAssetTable.Instance.TryGetEntry(name);
            if (entry == null)
            {
                Debug.LogError("AssetSetLoader: no named set of racers for " + name);
            }
            else
            {
                string forced = IsForcedCharacterActive() ? GetForcedCharacterId() : null;
                foreach (AssetRecord record in entry.primaryRecords)
                {
                    if (record == null)
                        continue;
                    if (forced != null)
                        record.itemId = forced;
                    if (!string.IsNullOrEmpty(record.itemId))
                        QueueAssetRecord(record);
                }
            }
        }
        else
        {
            List<AssetRecord> records = HasExplicitSelection()
                ? ResolveSelection(SelectedIds(SelectionController.Instance.Entries))
                : PickRandomRecords(SelectionController.activeCount);
            foreach (AssetRecord record in records)
                QueueAssetRecord(record);
        }
        if (SelectionController.Exists)
            SelectionController.Instance.SetupRacers(preparedRecords, 0);
        stageIndex = 0;
    }

    static bool HasExplicitSelection()
    {
        return SelectionController.Exists && SelectionController.Instance.CountValidEntries() > 0;
    }

    static List<string> SelectedIds(List<RacerSettingsEntry> entries)
    {
        var ids = new List<string>();
        foreach (RacerSettingsEntry entry in entries)
            ids.Add(entry != null ? entry.id : null);
        return ids;
    }

    // A record becomes a racer request with its definition's kind; a record
    // without a definition is queued all the same, without kinds.
    public static void QueueAssetRecord(AssetRecord record)
    {
        DefinitionEntry definition = GameDataTables.Instance.TryGetEntry(0, record.itemId);
        var kinds = new List<string>();
        if (definition == null)
            Debug.LogError("AssetSetLoader: " + record.itemId + " has no character definition");
        else
            kinds.Add(KeyedListRegistry.ParseKind(definition.powerupKind).ToString(System.Globalization.CultureInfo.InvariantCulture));
        preparedRecords.Add(new RacerLoadRequest
        {
            itemId = record.itemId,
            variant = record.variantText,
            kinds = kinds.ToArray(),
            statsIndex = record.amount,
            texts = new[] { record.extraText, DefaultBoardVariant },
            isRacer = true,
            loadout = OpponentLoadout(record),
        });
    }

    // What a computer racer brings into the race: its character and board,
    // and its stats' three abilities with their slot values. A racer without
    // a stats record rides with the first ability kind and empty slots.
    public static LoadoutRecord OpponentLoadout(AssetRecord record)
    {
        var loadout = new LoadoutRecord
        {
            firstDefinitionId = record.itemId,
            secondDefinitionId = record.extraText,
        };
        OpponentStatsRecord stats = NamedAssetTable.Instance.GetStats(record.amount);
        if (stats == null)
            return loadout;
        loadout.abilityTypes.Add((ClassAbility.AbilityTypes)stats.kindA);
        loadout.abilityTypes.Add((ClassAbility.AbilityTypes)stats.kindB);
        loadout.abilityTypes.Add((ClassAbility.AbilityTypes)stats.kindC);
        loadout.slotValues = new[] { stats.amountA, stats.amountB, stats.amountC };
        return loadout;
    }

    public static bool IsForcedCharacterActive()
    {
        return FindForcedMission() != null || runKind == 1 || runKind == 2;
    }

    public static string GetForcedCharacterId()
    {
        MissionManager<MissionSetManager>.MissionProgress progress = FindForcedMission();
        return progress != null ? progress.Mission.RequiredRacerId : null;
    }

    static MissionManager<MissionSetManager>.MissionProgress FindForcedMission()
    {
        if (!MissionSetManager.Exists)
            return null;
        foreach (MissionManager<MissionSetManager>.MissionProgress progress in MissionSetManager.Instance.GetCurrentProgress())
            if (progress != null && progress.Mission != null && progress.Mission.StatKey == RaceCharacterStat && progress.Fraction < 1.0f)
                return progress;
        return null;
    }

    // The records of selected racer ids; an id equal to the player's
    // character is replaced by an alternative no selected id uses.
    public static List<AssetRecord> ResolveSelection(IList<string> selected)
    {
        var records = new List<AssetRecord>();
        string player = SaveManager.Data.GetSelectedItemId(0);
        foreach (string chosen in selected)
        {
            if (string.IsNullOrEmpty(chosen))
                continue;
            string id = chosen == player ? Alternative(player, selected) : chosen;
            AssetRecord record = CreateAssetRecord(id);
            if (record != null)
                records.Add(record);
        }
        return records;
    }

    static string Alternative(string player, IList<string> selected)
    {
        TrackObject track = TrackObject.FindRegistered(player);
        if (track != null)
            foreach (string id in track.itemIds)
                if (id != player && !selected.Contains(id))
                    return id;
        foreach (string id in GameDataTables.Instance.GetTableEntries(0))
            if (!selected.Contains(id))
                return id;
        return null;
    }

    // A race setup's record whose rider is the player's own: the same
    // record (stats and board) ridden by an alternative none of the riders
    // taken uses, or, when every rider is taken, by the first one that is
    // not the player's, so the player never sees a computer in its colours.
    // A rider taken is added to the list.
    public static AssetRecord RecordBesidePlayer(AssetRecord record, List<string> taken)
    {
        string player = SaveManager.Data.GetSelectedItemId(0);
        if (record == null || string.IsNullOrEmpty(player) || record.itemId != player)
            return record;
        string id = Alternative(player, taken) ?? FirstOtherRider(player);
        if (id == null)
            return record;
        taken.Add(id);
        return new AssetRecord { itemId = id, variantText = record.variantText, extraText = record.extraText, amount = record.amount };
    }

    static string FirstOtherRider(string player)
    {
        TrackObject track = TrackObject.FindRegistered(player);
        if (track != null)
            foreach (string id in track.itemIds)
                if (id != player && GameDataTables.Instance.TryGetEntry(0, id) != null)
                    return id;
        foreach (string id in GameDataTables.Instance.GetTableEntries(0))
            if (id != player)
                return id;
        return null;
    }

    public static AssetRecord CreateAssetRecord(string id)
    {
        if (GameDataTables.Instance.TryGetEntry(0, id) == null)
            return null;
        return new AssetRecord { itemId = id, variantText = DefaultBoardVariant, amount = 0 };
    }
}
