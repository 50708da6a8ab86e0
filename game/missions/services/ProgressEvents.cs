// The game events the progress tracker turns into statistics, by the name
// their senders broadcast. Payloads as noted ([racer] is the racer's game
// object at 0).
public static class ProgressEvents
{
    // Player counts [racer].
    public const string RacerEventA = "RacerEventA";
    public const string RacerEventB = "RacerEventB";
    public const string RunSummary = "RunSummaryEvent";
    public const string RacerEventC1 = "RacerEventC1";
    public const string RacerEventC2 = "RacerEventC2";
    public const string RacerEventD1 = "RacerEventD1";
    public const string RacerEventD2 = "RacerEventD2";
    public const string TrackEventA = "TrackEventA";
    public const string TrackEventB = "TrackEventB";
    public const string EventF = "EventF";
    public const string RacerEventG = "RacerEventG";
    public const string TrackEventC = "TrackEventC";
    // [racer, float amount]
    public const string RacerEventH = "RacerEventH";

    // Kind counts [racer] (H and I: [component]).
    public const string KindEventA = "KindEventA";
    public const string KindEventB = "KindEventB";
    public const string KindEventC = "KindEventC";
    public const string KindEventD = "KindEventD";
    public const string KindEventE = "KindEventE";
    public const string KindEventF = "KindEventF";
    public const string KindEventG = "KindEventG";
    public const string KindEventH = "KindEventH";
    public const string KindEventI = "KindEventI";
    public const string KindEventJ = "KindEventJ";
    public const string PickupEventA = "PickupEventA";
    public const string PickupEventB = "PickupEventB";

    // Global counts (no payload used).
    public const string ScreenEventA = "ScreenEventA";
    public const string SocialEvent = "SocialEvent";
    public const string GlobalEventA = "GlobalEventA";
    public const string GlobalEventB = "GlobalEventB";
    public const string RacerEventJ1 = "RacerEventJ1";
    public const string RacerEventJ2 = "RacerEventJ2";
    public const string RacerEventJ3 = "RacerEventJ3";
    public const string RacerEventK = "RacerEventK";
    // [?, string character id]
    public const string RaceCharacterAlt = "RaceCharacterAltEvent";
    public const string RaceCharacter = "RaceCharacterEvent";

    // Announcements only.
    public const string SinglePlay = "SinglePlayEvent";
    public const string AnnounceEventB = "AnnounceEventB";
    public const string AnnounceEventC = "AnnounceEventC";
    public const string ScreenEventB = "ScreenEventB";
    public const string ScreenEventC = "ScreenEventC";
    public const string AudioEvent = "AudioEvent";
    // A track's mission trigger the player rode through: [string item]
    public const string MissionTriggerEntered = MissionTrigger.MissionTriggerEntered;
    // A racer touched a contact cue: [racer]
    public const string ContactCueA = RacerController.ContactCueA;
    // [component, bool]
    public const string PlayerComponentEvent = "PlayerComponentEvent";
    // [?, string qualifier]
    public const string NamedEventA = "NamedEventA";
    public const string NamedEventB = "NamedEventB";
    public const string NamedEventC = "NamedEventC";
    public const string NamedEventD = "NamedEventD";
    public const string ScreenEventD = "ScreenEventD";
    // [string variant id]
    public const string ItemVariantUnlocked = "ItemVariantUnlocked";

    // The race's life.
    public const string ManagerReset = "MissionManagerReset";
    public const string RaceTimeCheck = "RaceTimeCheck";
    // [racer]
    public const string RacerDamaged = "RacerDamaged";
    public const string RacerEventZ = "RacerEventZ";
    // [float value, float delta]
    public const string GapValue = "GapValue";
    public const string RaceFlagSet = "RaceFlagSet";
    public const string RaceFlagCleared = "RaceFlagCleared";

    // [racer, CollectiblePickup, int number]
    public const string CollectiblePickedUp = "CollectiblePickedUp";
    // [racer, float step]
    public const string ProgressStep = "ProgressStep";
    // [racer, string object name]
    public const string MarkedNameEventA = "MarkedNameEventA";
    public const string MarkedNameEventB = "MarkedNameEventB";
    // [racer, ?, string object name]
    public const string MarkedPass = "MarkedPass";
    // [racer, int number]
    public const string NumberedEventA = "NumberedEventA";
    public const string NumberedEventB = "NumberedEventB";
    public const string NumberedEventC = "NumberedEventC";
    // [string qualifier]
    public const string CountedEvent = "CountedEvent";
    // [racer, string section name]
    public const string SectionEntered = "SectionEntered";
    public const string SectionLeft = "SectionLeft";
    // [DefinitionEntry]
    public const string DefinitionLevelChanged = "DefinitionLevelChanged";
}
