using System.Collections;

// What the race overlay needs of the race around it: the player's racer,
// the session's continue and its way out, the missions and the notification
// banners. RaceOverlayRaceServices is the game's; tests put a stand-in in
// Current.
public interface IRaceOverlayServices
{
    // The player's racer: its fixed routine stopped, its materials fixed
    // up, its parts shown or hidden; the name of its record's parent.
    void StopRacerRoutine();
    void QueueMaterialFix();
    void SetRacerVisible(bool visible);
    string RacerParentName { get; }

    // The continue offer: whether the missions' limit rules it out, the
    // player's counted items, the price and balance it reports, the race
    // preparation's alternative flag.
    bool ContinueLimitReached { get; }
    int CountedItemTotal { get; }
    int ContinuePrice { get; }
    int SecondCurrencyBalance { get; }
    bool AlternativeContinue { get; }
    void CountContinue();
    void ClearSessionFlag();

    // The reward of the current content when one is due, else null; then the race is left.
    IEnumerator AwardContentReward();
    void LeaveRace();

    // The current mission entry's status value; -1 without an entry.
    int CurrentMissionStatus { get; }
    bool AnyBannerBusy { get; }

    // The quit: level assets released, the race mode cleared, the indexed
    // choice reset, the bundle cache's release routine, the menu scene.
    void ReleaseUnusedLevelAssets();
    void ResetRaceChoices();
    IEnumerator ReleaseBundles();
    void LoadMenuScene();
}
