using System.Collections.Generic;
using OrvexEngine;

// The run's racers on the track: the selection controller's racers become
// the run's holders, placed at a stage's start with the stage's levels, and
// the holders get their board and character models.
public partial class AssetSetLoader
{
    // [GameObject holder]
    public const string RacerPlacedEvent = "RacerPlacedEvent";
    // The combined stat a placed racer carries.
    public const int RacerStatIndex = GameDataTables.SpeedBonusStat;

    public readonly List<RacerPlacement> placementsA = new List<RacerPlacement>();
    public readonly List<RacerPlacement> placementsB = new List<RacerPlacement>();

    // Takes the selection controller's racers as this run's holders and
    // places them at the start for the stage; a race-character mission
    // races one racer only.
    public void CreateRacerHolders(Transform start, int stage)
    {
        var placement = new RacerPlacement(start.position, start.rotation, stage, 1);
        placementsA.Add(placement);
        int count = IsForcedCharacterActive() ? 1 : SelectionController.slotCount;
        if (!SelectionController.Exists)
            return;
        RacerSlot[] slots = SelectionController.Instance.Slots;
        for (int i = 0; i < count && i < slots.Length && i < racerHolders.Length; ++i)
        {
            GameObject holder = slots[i].racer;
            if (holder == null)
                continue;
            racerHolders[i] = holder;
            var character = holder.GetComponent<RacerCharacter>();
            if (character != null)
                character.slotIndex = i;
            placement.slotOffset += i;
            PlaceRacer(holder, placement);
        }
    }

    public void PlaceRacer(GameObject holder, RacerPlacement placement)
    {
        if (holder == null)
        {
            Debug.LogError("AssetSetLoader: no racer holder to place for stage " + placement.stage);
            return;
        }
        // The racer runs from its lane node; the session starts it there.
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        if (session != null)
            session.PlaceAtStart(holder);
        ApplyRacerLevel(holder);
    }

    // The stage's level for the racer's abilities (the third never below 2
    // at level 0) and the selected definitions' stat.
    public static void ApplyRacerLevel(GameObject holder)
    {
        int level = GetStageLevel();
        var character = holder.GetComponent<RacerCharacter>();
        if (character != null)
        {
            character.abilityLevels[2] = level == 0 ? 2 : level;
            character.abilityLevels[0] = level;
            character.abilityLevels[1] = level;
            character.statValue = GameDataTables.GetCombinedStat(GameDataTables.Instance.GetSelectedEntries(), RacerStatIndex);
        }
        EventBus.Broadcast(RacerPlacedEvent, holder);
    }

    // The player's holder, when it races the selected character and board,
    // gets its models.
    public void SpawnRacerModels()
    {
        string selectedCharacter = SaveManager.Data.GetSelectedItemId(0);
        string selectedBoard = SaveManager.Data.GetSelectedItemId(1);
        for (int i = 0; i < SelectionController.slotCount; ++i)
        {
            GameObject holder = GetRacer(i);
            RacerCharacter character = holder != null ? holder.GetComponent<RacerCharacter>() : null;
            if (character == null || string.IsNullOrEmpty(character.characterId) ||
                character.characterId != selectedCharacter || character.boardId != selectedBoard)
                continue;
            string variant = character.boardId == DefaultBoardVariant ? DefaultBoardVariant : AlternativeBoardVariant;
            var request = new RacerModelRequest(holder, character.characterId, variant, character.boardId, DefaultBoardVariant);
            StartCoroutine(AssetBundleLoader.CreateRacerSpawnRoutine(holder, request, false, null));
        }
    }

    // Every holder up to the first empty slot whose character is one of the
    // run's records gets that record's models.
    public void SpawnOpponentModels()
    {
        var ids = new List<string>();
        for (int i = 0; i < SelectionController.slotCount; ++i)
        {
            GameObject holder = GetRacer(i);
            if (holder == null)
                break;
            var character = holder.GetComponent<RacerCharacter>();
            ids.Add(character != null ? character.characterId : null);
        }
        for (int j = 0; j < ids.Count; ++j)
        {
            string id = ids[j];
            RacerLoadRequest record = string.IsNullOrEmpty(id) ? null : preparedRecords.Find(r => r.itemId == id);
            if (record == null)
                continue;
            GameObject holder = GetRacer(j);
            var request = new RacerModelRequest(holder, record.itemId, record.variant, BoardIdOf(record), DefaultBoardVariant);
            PersistentCoroutineHost.Get().StartCoroutine(AssetBundleLoader.CreateRacerSpawnRoutine(holder, request, false, null));
        }
    }

    // A prepared record carries its board id as its first text.
    static string BoardIdOf(RacerLoadRequest record)
    {
        return record.texts != null && record.texts.Length > 0 ? record.texts[0] : null;
    }
}
