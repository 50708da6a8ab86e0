using OrvexEngine;

// The one record of the active transport and of this device's player index.
// Main thread only.
public static class MultiplayerState
{
    public static MultiplayerMode Mode { get; set; }

    // This device's player number minus 1.
    public static int LocalPlayerIndex { get; set; }

    // Set once the race of a session has started; player numbers are fixed then.
    public static bool RaceStarted { get; set; }

    // A peer may give this device a number once, before the race: 1 or 2 and
    // not the one this device gave the peer (0: none given). Null when the
    // number is taken, otherwise why it is refused.
    public static string RefusePlayerNumber(int number, int givenToPeer)
    {
        if (number != 1 && number != 2)
            return "player number " + number + " is not 1 or 2";
        if (number == givenToPeer)
            return "player number " + number + " is the peer's own";
        if (RaceStarted)
            return "player number " + number + " came after the race started";
        return null;
    }

    public const int LoggedTextLength = 64;

    // A peer's text as the log shows it: never more than a bound.
    public static string LogText(string text)
    {
        if (text == null)
            return "(none)";
        if (text.Length <= LoggedTextLength)
            return text;
        return text.Substring(0, LoggedTextLength) + "... (" + text.Length + " characters)";
    }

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
        RaceStarted = false;
        Mode = MultiplayerMode.None;
    }
}
