using OrvexEngine;

// The one record of the active transport and of this device's player index.
// Main thread only.
public static class MultiplayerState
{
    public static MultiplayerMode Mode { get; set; }

    // This device's player number minus 1.
    public static int LocalPlayerIndex { get; set; }

    public static bool IsOnLocalAreaNetwork
    {
        get { return Application.internetReachability == NetworkReachability.ReachableViaLocalAreaNetwork; }
    }

    public static bool IsOnCarrierNetwork
    {
        get { return Application.internetReachability == NetworkReachability.ReachableViaCarrierDataNetwork; }
    }

    // A transport's start: takes the mode only while none is active. Another
    // active mode is reported and kept; the start goes on regardless. The
    // mode already set for this start (the game's start routine sets it
    // first) is no conflict.
    public static void Claim(MultiplayerMode mode)
    {
        if (Mode != MultiplayerMode.None && Mode != mode)
        {
            Debug.LogError("Multiplayer: starting " + mode + " while " + Mode + " is active; the mode stays " + Mode);
            return;
        }
        Mode = mode;
    }

    // A transport's stop: releases whatever mode was active, and this
    // device is player 1 again until a session says otherwise.
    public static void Release()
    {
        LocalPlayerIndex = 0;
        Mode = MultiplayerMode.None;
    }
}
