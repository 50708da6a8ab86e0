using System;

// What the follower asks of areas that are not here yet: the tutorial's
// speed-up flag and its float value. An empty slot reads as no tutorial.
public static class FollowServices
{
    // True while the tutorial runs the race fast.
    public static Func<bool> TutorialFast;

    // The tutorial's float value; zero keeps a resumed rider's rail position.
    public static Func<float> TutorialValue;

    public static float SpeedFactor
    {
        get { return TutorialFast != null && TutorialFast() ? 3f : 1f; }
    }

    public static bool TutorialValueIsZero
    {
        get { return TutorialValue != null && TutorialValue() == 0f; }
    }

    public static void Reset()
    {
        TutorialFast = null;
        TutorialValue = null;
    }
}
