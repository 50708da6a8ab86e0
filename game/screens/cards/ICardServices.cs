using System;

// What the info cards need of the catalogue and the backend. The game's
// services fill the slot; tests put their own in it. Without any the server
// time comes from the backend adapter and the other cards show what they can.
public interface ICardServices
{
    // Step index of the catalogue's progress list; null when there is none.
    ProgressStep Step(int index);
    // The current tileset's statistics key and the popup about it; whether
    // the player's values can be asked for at all (signed in to the cloud).
    string TrackStatsKey();
    bool PlayerValuesReachable();
    PopupDescriptor TilesetRequest();
    void RequestPlayerValue(string key, Action<int> received, Action failed);
    void RequestServerTime(Action<DateTime> received, Action failed);
}
