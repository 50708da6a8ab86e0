using System.Collections.Generic;
using OrvexEngine;

// The game's side of a two-player Bluetooth race: on connection it sends the
// local player's selections (and, on the host, the race seed); received
// events are kept and relayed to the event bus under their own names.
public sealed class BluetoothRaceLink : IRemoteEventReceiver
{
    public const string ReadyEvent = "mp_ready";
    public const string SelectionAEvent = "mp_selection_rider";
    public const string SelectionBEvent = "mp_selection_board";
    public const string RaceSeedEvent = "mp_race_seed";
    public const string StartEvent = "mp_start";
    public const string PeerLostEvent = "mp_peer_lost";

    // The events' delivery kind: the reliable, ordered one.
    const int ReliableOrdered = 67;

    static string peerItemA, peerVariantA, peerItemB, peerVariantB;
    static Dictionary<string, int> eventIndex;

    // The race's seed; -1 when there is none.
    public static int RaceSeed = -1;

    // The seed this device offers as the first player, drawn as the link is
    // made (the player's press) rather than when the peer comes, a moment of
    // the network's: so a scripted run's fixed random numbers lay one road.
    readonly int offeredSeed = Random.Range(0, int.MaxValue);

    public static void ClearPeerSelections()
    {
        peerItemA = peerVariantA = peerItemB = peerVariantB = null;
    }

    public static string[] PeerSelections()
    {
        Debug.Log("Peer rider " + MultiplayerState.LogText(peerItemA) + " variant " + MultiplayerState.LogText(peerVariantA) +
                  " board " + MultiplayerState.LogText(peerItemB) + " variant " + MultiplayerState.LogText(peerVariantB));
        return new[] { peerItemA, peerVariantA, peerItemB, peerVariantB };
    }

    public void OnPeerConnected(string peerId)
    {
        Debug.Log("Race link: peer " + peerId + " connected");
        SendSelection(SelectionAEvent, 0);
        SendSelection(SelectionBEvent, 1);
        if (MultiplayerState.LocalPlayerIndex == 0)
        {
            Bluetooth.SendRemoteEvent(RaceSeedEvent, false, ReliableOrdered, offeredSeed);
            RaceSeed = offeredSeed;
        }
    }

    // An empty id is this device's own session ending (the player quits).
    public void OnPeerDisconnected(string peerId)
    {
        if (string.IsNullOrEmpty(peerId))
            Debug.Log("Race link: this device's session ended");
        else
            Debug.Log("Race link: peer " + peerId + " disconnected");
        RaceSeed = -1;
        EventBus.Broadcast(PeerLostEvent);
    }

    public void Receive(string eventName, object[] values)
    {
        if (eventName == null)
            return;
        int index;
        if (!EventIndex().TryGetValue(eventName, out index))
        {
            EventBus.Broadcast(eventName, values);
            return;
        }
        switch (index)
        {
        case 0:
            Debug.Log("Race link: the peer is ready");
            EventBus.Broadcast(eventName);
            Debug.Log("Race link: local player index " + MultiplayerState.LocalPlayerIndex);
            break;
        case 1:
            if (!HoldsTexts(eventName, values))
                return;
            EventBus.Broadcast(eventName, values);
            peerItemA = (string)values[0];
            peerVariantA = (string)values[1];
            Debug.Log("Race link: peer rider " + MultiplayerState.LogText(peerItemA) + " " + MultiplayerState.LogText(peerVariantA));
            break;
        case 2:
            if (!HoldsTexts(eventName, values))
                return;
            EventBus.Broadcast(eventName, values);
            peerItemB = (string)values[0];
            peerVariantB = (string)values[1];
            Debug.Log("Race link: peer board " + MultiplayerState.LogText(peerItemB) + " " + MultiplayerState.LogText(peerVariantB));
            break;
        case 3:
            if (values == null || values.Length < 1 || !(values[0] is int))
            {
                Debug.LogWarning("Race link: dropped a race seed that is no number");
                return;
            }
            // The first player's device chooses the seed; a peer never replaces it.
            if (MultiplayerState.LocalPlayerIndex == 0 && RaceSeed >= 0)
            {
                Debug.LogWarning("Race link: the peer sent a race seed; this device's " + RaceSeed + " stands");
                return;
            }
            Debug.Log("Race link: race seed " + values[0]);
            RaceSeed = (int)values[0];
            break;
        default:
            if (eventName == StartEvent)
                MultiplayerState.RaceStarted = true;
            Debug.Log("Race link: start");
            EventBus.Broadcast(eventName, values);
            break;
        }
    }

    // A selection is two texts; anything else is dropped whole.
    static bool HoldsTexts(string eventName, object[] values)
    {
        if (values != null && values.Length >= 2 && values[0] is string && values[1] is string)
            return true;
        Debug.LogWarning("Race link: dropped a " + eventName + " event that is not two texts");
        return false;
    }

    static Dictionary<string, int> EventIndex()
    {
        if (eventIndex == null)
        {
            eventIndex = new Dictionary<string, int>
            {
                { ReadyEvent, 0 },
                { SelectionAEvent, 1 },
                { SelectionBEvent, 2 },
                { RaceSeedEvent, 3 },
                { StartEvent, 4 },
            };
        }
        return eventIndex;
    }

    static void SendSelection(string eventName, int category)
    {
        PlayerSaveData data = SaveManager.Data;
        // A save without a selection races the category's default item; a
        // missing text would make the whole event unsendable.
        string itemId = data.GetSelectedItemId(category) ?? PlayerSaveData.DefaultItemIds[category];
        OwnedItemRecord record = data.GetSelectedItem(category);
        string variantId = record != null && record.selectedVariant != null ? record.selectedVariant : PlayerSaveData.DefaultVariantId;
        Bluetooth.SendRemoteEvent(eventName, false, ReliableOrdered, itemId, variantId);
    }
}
