using System;
using OrvexEngine;

// What the two-device lobby needs of its neighbours: sending a lobby message
// to the peer, the transport's time window, the setup check and the race
// level load; tests stand in for them.
public static class LobbyServices
{
    public const string RaceLevelName = "RaceLevel";
    const int ReliableOrdered = 67;

    public static Action<string, object> Send = (name, value) => Bluetooth.SendRemoteEvent(name, false, ReliableOrdered, value);
    public static Func<float> TimeWindow = () => Bluetooth.Core != null ? Bluetooth.Core.AverageLatency() : 0f;
    public static Action<bool> DeliverMessages = deliver => Bluetooth.ProcessGameMessages = deliver;
    // Puts the chosen setup and the player's loadout into the race session.
    public static Action<string> ApplySetup = setup =>
    {
        LoadoutCheck.CheckSecondSelection(setup, true);
        RaceSession.TransitionFlag = false;
        // The lobby's race is no race of the map.
        RaceLaunchServices.StartedFromMap = false;
    };
    public static Func<string, Coroutine> LoadRaceLevel =
        level => LevelLoader.Exists ? LevelLoader.Instance.LoadLevel(level, true, false) : null;
}
