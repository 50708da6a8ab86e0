// The event names of the track world's triggers, its controller and its
// progress markers; the same texts wherever they are broadcast or heard.
public static class TrackEvents
{
    // A tagged collider entered a one-shot trigger: argument 0 names the path to run.
    public const string PathStart = "TrackPathStart";
    // A tagged collider entered a relay: (entering game object, new path target).
    public const string PathSwitch = "TrackPathSwitch";
    // A counted hit on a controller: argument 0 is the controller's game object.
    public const string CountedHit = "TrackCountedHit";
    // A counted pick-up: (controller's game object, the pick-up's component).
    public const string CountedPickup = "TrackCountedPickup";
    // After each count-down: (remaining count, initial count, controller's game object).
    public const string CountProgress = "TrackCountProgress";
    // The remaining count reached 0 for the first time; no arguments.
    public const string CountComplete = "TrackCountComplete";
    // The tag of the colliders that set off the track's triggers.
    public const string TriggerTag = "Player";
    // The game object that carries the track-world controller.
    public const string ControllerObjectName = "TrackWorldController";
}
