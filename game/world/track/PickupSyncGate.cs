using System;
using System.Collections.Generic;
using OrvexEngine;

// A pick-up taken by one device of a nearby race.
public sealed class TakenPickupRecord
{
    public string id;
    // The network time of the take.
    public float time;
}

// Arbitrates a pick-up between the two devices of a nearby race. A first
// take of an id is this device's: it is allowed and announced to the peer.
// A take of an id that has a record already stands, in a Bluetooth session,
// only while the record lies within the session's time window of the
// reference time and the peer is connected; in other modes the caller's
// answer is left as it was.
public class PickupSyncGate : CachedComponentBehaviour
{
    // Number 8 of the session's shared message list: [string id, value].
    public static readonly string TakenEvent = MultiplayerStart.BluetoothEventNames[8];
    const int ReliableOrdered = 67;
    public const int PeerConnected = 1;

    public float lastTakeTime;

    // Nothing in the scripts adds to it.
    public static readonly List<TakenPickupRecord> TakenPickups = new List<TakenPickupRecord>();

    // What the gate needs of the session; tests stand in for them.
    public static Action<string, object[]> Send =
        (name, values) => Bluetooth.SendRemoteEvent(name, false, ReliableOrdered, values);
    public static Func<float> ReferenceTime = () => Bluetooth.Core.NetworkTime();
    public static Func<float> TimeWindow = () => Bluetooth.Core.AverageLatency();
    public static Func<int> PeerState = () => Bluetooth.ConnectedPeerCount > 0 ? PeerConnected : 0;
    public static Func<float> Now = () => Time.time;

    // True when the take is this device's first of the id.
    public bool Decide(string id, ref bool allowed, object value)
    {
        TakenPickupRecord record = TakenPickups.Find(r => r != null && r.id == id);
        if (record != null)
        {
            if (MultiplayerState.Mode == MultiplayerMode.Bluetooth)
            {
                allowed = record.time - ReferenceTime() < TimeWindow() && PeerState() == PeerConnected;
                if (!allowed)
                    Debug.Log("PickupSyncGate: pick-up " + id + " went to the other player");
            }
            return false;
        }
        allowed = true;
        lastTakeTime = Now();
        if (MultiplayerState.Mode != MultiplayerMode.None)
            Send(TakenEvent, new[] { (object)id, value });
        return true;
    }
}
