// The instructions the race sends its overlay. Those from 1 to 50 name the
// effect sequence the overlay plays; the others show a hint.
public enum RaceInstruction
{
    None = 0,
    SwipeLeft = 1,
    SwipeRight = 2,
    SwipeUp = 3,
    SwipeDown = 4,
    Tap = 5,
    DoubleTap = 6,
    Hold = 7,
    LastEffect = 50,
    FirstBoostHint = 60,
    FirstAbilityHint = 70,
    TimedHint = 80,
    TapHint = 90,
}
