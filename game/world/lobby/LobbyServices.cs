using System;
using System.Collections;

// What the two-device lobby needs of its neighbours: sending a lobby message
// to the peer, the transport's time window, the setup check and the race
// level load. The transport's by default; the rest are filled by the menus.
public static class LobbyServices
{
    const int ReliableOrdered = 67;

    public static Action<string, object> Send = (name, value) => Bluetooth.SendRemoteEvent(name, false, ReliableOrdered, value);
    public static Func<float> TimeWindow = () => Bluetooth.Core != null ? Bluetooth.Core.AverageLatency() : 0f;
    public static Action<bool> DeliverMessages = deliver => Bluetooth.ProcessGameMessages = deliver;
    // Puts the chosen setup and the player's loadout into the race session.
    public static Action<string> ApplySetup = setup => { };
    public static Func<IEnumerator> LoadRaceLevel = () => null;
}
