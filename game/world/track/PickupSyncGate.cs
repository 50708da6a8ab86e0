using System;
using System.Collections.Generic;
using OrvexEngine;

// Arbitrates a pick-up between the two devices of a nearby race. A first
// take of an id is this device's: it is allowed and announced to the peer.
// A take of an id that has a record already stands, in a Bluetooth session,
// only while the record lies within the session's time window of the
// reference time and the peer is connected; in other modes the caller's
// answer is left as it was. Placed beside a pick-up's `PickupItem`, it
// sends the player's takes to the peer and takes the peer's takes out of
// this device's race: both devices lay one road, so a pick-up is known on
// both by its name and place.
public class PickupSyncGate : CachedComponentBehaviour
{
    // Number 8 of the session's shared message list: [string id, value].
    public static readonly string TakenEvent = MultiplayerStart.BluetoothEventNames[8];
    const int ReliableOrdered = 67;
    public const int PeerConnected = 1;

    public float lastTakeTime;

    // The takes the peer announced, each id once.
    public static readonly List<TakenPickupRecord> TakenPickups = new List<TakenPickupRecord>();

    string pickupId;

    // What the gate needs of the session; tests stand in for them.
    public static Action<string, object[]> Send =
        (name, values) => Bluetooth.SendRemoteEvent(name, false, ReliableOrdered, values);
    public static Func<float> ReferenceTime = () => Bluetooth.Core.NetworkTime();
    public static Func<float> TimeWindow = () => Bluetooth.Core.AverageLatency();
    public static Func<int> PeerState = () => Bluetooth.ConnectedPeerCount > 0 ? PeerConnected : 0;
    public static Func<float> Now = () => Time.time;

    // The pick-up's name and place, in tenths of a unit; taken on the
    // frame after it was placed, so a pooled coin gets the id of its spot.
    public string PickupId
    {
        get
        {
            if (pickupId == null)
            {
                Vector3 at = CachedTransform.position;
                pickupId = string.Format(System.Globalization.CultureInfo.InvariantCulture, "{0}@{1:0.0},{2:0.0},{3:0.0}",
                    CachedGameObject.name, at.x, at.y, at.z);
            }
            return pickupId;
        }
    }

    public void OnEnable()
    {
        pickupId = null;
        EventBus.AddListener(TakenEvent, this, OnTaken);
    }

    public void OnDisable()
    {
        EventBus.RemoveListenersOf(this);
    }

    public void Update()
    {
        if (pickupId != null || MultiplayerState.Mode == MultiplayerMode.None)
            return;
        // The peer may have taken it before this device laid it.
        if (TakenPickups.Exists(r => r != null && r.id == PickupId))
            RemoveTakenPickup();
    }

    // Whether a racer touching the pick-up may collect it on this device: the
    // copy of the peer's racer never does (the peer reports its own takes),
    // this device's player does when the gate allows it, this device's
    // computer racers always.
    public bool MayCollect(GameObject racer)
    {
        if (MultiplayerState.Mode == MultiplayerMode.None)
            return true;
        NetObserver observer = racer != null ? racer.GetComponent<NetObserver>() : null;
        if (observer != null && !observer.IsLocal)
            return false;
        if (racer == null || !racer.CompareTag(RacerTags.PlayerTag))
            return true;
        bool allowed = true;
        if (Decide(PickupId, ref allowed, MultiplayerState.LocalPlayerIndex + 1))
            Debug.Log("PickupSyncGate: took pick-up " + PickupId + "; the other player hears of it");
        return allowed;
    }

    // [string id, value] from the peer: recorded once, and the pick-up of
    // that id leaves this device's race.
    void OnTaken(EventPayload payload)
    {
        if (payload.Count != 2 || !payload.Is<string>(0))
            return;
        string id = payload.Get<string>(0);
        if (!TakenPickups.Exists(r => r != null && r.id == id))
        {
            TakenPickups.Add(new TakenPickupRecord { id = id, time = ReferenceTime() });
            Debug.Log("PickupSyncGate: the other player took pick-up " + id);
        }
        if (id == PickupId)
            RemoveTakenPickup();
    }

    void RemoveTakenPickup()
    {
        PickupItem item = GetComponent<PickupItem>();
        if (item == null || item.collected)
            return;
        Debug.Log("PickupSyncGate: pick-up " + PickupId + " leaves this race");
        item.TakenElsewhere();
    }

    // A new race starts with no takes.
    public static void ClearTakes()
    {
        TakenPickups.Clear();
    }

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
