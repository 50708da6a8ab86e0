using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// What the map nodes need of the race set-up, the map, the popups and the
// level loading. The race and map screens fill the slot; without it a node
// still shows its look and its buttons log an error instead of racing.
public interface IMapNodeServices
{
    // The popup requests the nodes run (each ends with its result set).
    PopupDescriptor LockedEntryRequest(int table, string entryId);
    PopupDescriptor NotEnoughCoinsRequest();
    PopupDescriptor TrackObjectConfirmRequest(string trackObjectName);
    PopupDescriptor DefinitionScreenRequest(ContentDefinition definition);
    PopupDescriptor AreaIntroRequest(ContentDefinition definition);

    // Race statics and settings: retry flag cleared and the content id kept,
    // mode, parameter and entry fee.
    void MarkRaceStarted(string definitionId);
    void SetRaceMode(int mode);
    void SetRaceParameter(int value);
    void SetEntryFee(int fee);
    void SetRaceCategory(string listKey);
    void ResetCurrentMission();
    void StartMission(string missionId, string entryId);

    // Track and level assets.
    void SelectTrackOptions(List<ContentDefinitionOption> options);
    void ClearTrackSelection();
    void UnloadBundlesUpTo(int level);
    void PrepareLevelAssets();
    // Calls back with null when the intro cannot be loaded.
    void LoadIntro(string introId, Action<GameObject> loaded);
    IEnumerator PlayIntro(GameObject intro, MonoBehaviour host);
    IEnumerator CloseScreen(MonoBehaviour host);
    bool IsLoading { get; }
    // The level choice for the mode and level name, the tutorial stage (the
    // stage of no tutorial when empty) and the training ability switch.
    void EnterLevel(int raceMode, string levelName, string tutorialStage, bool training);

    // The map: the point a linked definition faces (null when none) and the
    // move to the next area.
    Transform FindMapPoint(ContentDefinition linked);
    void MoveToNextArea();
}
