using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The map nodes' race set-up in the menus: the node's settings are kept for
// the race; entering it closes the map with every panel over it and starts
// the race through the menu's race launch, as the menu's race button does. The sample
// has one track: the track and bundle steps have nothing to unload, and no
// definition has an intro or a screen of its own.
public sealed class GameMapNodeServices : IMapNodeServices
{
    public const string NotEnoughCoinsKey = "map_not_enough_coins";
    public const string LockedEntryKey = "map_entry_locked";

    public string startedDefinitionId = string.Empty;
    public string raceCategory = string.Empty;
    public int raceMode;
    public int raceParameter;
    public int entryFee;

    // The refusals are messages the player closes: the busy notice would wait
    // for an operation that nothing is running.
    public PopupDescriptor LockedEntryRequest(int table, string entryId)
    {
        IRaceLaunchServices launch = RaceLaunchServices.Current;
        return launch != null ? launch.LockedItemRequest(entryId) : ScreenPopups.Message(ScreenPopups.Localized(LockedEntryKey));
    }

    public PopupDescriptor NotEnoughCoinsRequest()
    {
        return ScreenPopups.Message(ScreenPopups.Localized(NotEnoughCoinsKey));
    }

    public PopupDescriptor TrackObjectConfirmRequest(string trackObjectName)
    {
        return ScreenPopups.Confirm(trackObjectName, string.Empty);
    }

    public PopupDescriptor DefinitionScreenRequest(ContentDefinition definition)
    {
        return null;
    }

    public PopupDescriptor AreaIntroRequest(ContentDefinition definition)
    {
        return null;
    }

    public void MarkRaceStarted(string definitionId)
    {
        startedDefinitionId = definitionId ?? string.Empty;
    }

    public void SetRaceMode(int mode)
    {
        raceMode = mode;
    }

    public void SetRaceParameter(int value)
    {
        raceParameter = value;
    }

    public void SetEntryFee(int fee)
    {
        entryFee = fee;
    }

    public void SetRaceCategory(string listKey)
    {
        raceCategory = listKey ?? string.Empty;
    }

    public void ResetCurrentMission()
    {
    }

    public void StartMission(string missionId, string entryId)
    {
    }

    public void SelectTrackOptions(List<ContentDefinitionOption> options)
    {
    }

    public void ClearTrackSelection()
    {
    }

    public void UnloadBundlesUpTo(int level)
    {
    }

    public void PrepareLevelAssets()
    {
    }

    public void LoadIntro(string introId, Action<GameObject> loaded)
    {
        if (loaded != null)
            loaded(null);
    }

    public IEnumerator PlayIntro(GameObject intro, MonoBehaviour host)
    {
        yield break;
    }

    // The map stays open until the race is entered: the node's flow runs on it.
    public IEnumerator CloseScreen(MonoBehaviour host)
    {
        yield return null;
    }

    public bool IsLoading
    {
        get { return false; }
    }

    public void EnterLevel(int raceMode, string levelName, string tutorialStage, bool training)
    {
        this.raceMode = raceMode;
        // The race is the node's content: its rules, its music and its reward.
        RaceState.currentContentId = startedDefinitionId;
        Debug.Log("GameMapNodeServices: entering " + (levelName ?? string.Empty) + " for " + startedDefinitionId);
        // The map and what is over it close at the end of the frame, after the node's flow.
        EventBus.Broadcast(PopupEvents.CloseAllPanels);
        // The race is the level the map's node names, entered from the map.
        EventBus.Broadcast(RaceLaunchPanel.LaunchRequestEvent, levelName ?? string.Empty, true);
    }

    public Transform FindMapPoint(ContentDefinition linked)
    {
        return null;
    }

    public void MoveToNextArea()
    {
    }
}
