using System;
using OrvexEngine;

// The device facts and settings the start-up touches, through seams so that
// a test can play a device model: the generation code the engine derives
// from the hardware model (0 for an unknown device, 10001-10003 for
// unrecognised phones, tablets and players) and the screen's sleep timeout.
public static class DeviceFacts
{
    public static Func<int> Generation = () => iPhone.generation;
    public static Action<int> SetSleepTimeout = seconds => Screen.sleepTimeout = seconds;

    // 30 frames a second for the slow generations, 60 for every other one.
    public static int TargetFrameRateFor(int generation)
    {
        if (generation == 0 || (generation >= 4 && generation <= 11) || generation == 14 || generation == 15 ||
            (generation >= 10001 && generation <= 10003))
            return 30;
        return 60;
    }

    // The two old models that get a warning at start.
    public static bool IsWarnedModel(int generation)
    {
        return generation == 8 || generation == 9;
    }
}
