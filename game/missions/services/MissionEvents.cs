// The event names the missions hear and raise.
public static class MissionEvents
{
    // [statistic key, delta, qualifier]
    public const string StatChanged = "StatChanged";
    // [mission id, value as int, notify]
    public const string MissionValueChanged = "MissionValueChangedEvent";
    public const string MissionCompleted = "MissionCompletedEvent";
    public const string MissionCardsRefresh = "MissionCardsRefreshEvent";
    public const string MissionListChanged = "MissionListChangedEvent";
    public const string MissionProgress = "MissionProgressEvent";
    public const string MissionGroupReady = "MissionGroupReadyEvent";
    public const string ShowMissionHint = "ShowMissionHintEvent";
    public const string AchievementCompleted = "AchievementCompletedEvent";
    public const string AchievementClaimed = "AchievementClaimedEvent";
    public const string MissionSetMissionCollected = "MissionSetMissionCollected";
    public const string MissionSetCompleted = "MissionSetCompleted";
    public const string MissionSetAdvanced = "MissionSetAdvanced";

    // The race session's and the run flow's events the managers hear.
    public const string RaceStarted = "RaceStarted";
    public const string RaceLaunch = "RaceLaunchEvent";
    public const string RunStep = "RunStepEvent";
    // [int stage kind]
    public const string StageKind = "StageKindEvent";
    // The race is over: finished, or given up on the continue screen.
    public const string RaceOver = "RaceOverEvent";
    public const string RaceAbandoned = "RaceAbandonedEvent";
    public const string TutorialStepA = "TutorialMissionStepA";
    public const string TutorialStepB = "TutorialMissionStepB";
    // [marker name]
    public const string EntryMarker = "EntryMarkerEvent";
}
