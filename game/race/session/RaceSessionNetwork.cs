using System;
using OrvexEngine;

// The other device's racer in a local two-device race, and the end of the
// local-multiplayer session.
public partial class RaceSession
{
    public const string PeerRacerResource = "Racers/PeerRacer";
    public const string PeerRacerPrefix = "PeerRacer_";
    // [string peer id]
    public const string PeerRacerEvent = "PeerRacerJoined";
    public const string MultiplayerStopEvent = "MultiplayerStop";

    // Loads the peer racer's prefab; tests hand in their own.
    // Without a racer of its own among the resources, the peer rides the
    // loaded character bundle's racer.
    public static Func<GameObject> LoadPeerRacer = () =>
        Resources.Load(PeerRacerResource, typeof(GameObject)) as GameObject ??
        (RacerSpawnServices.RacerPrefab != null ? RacerSpawnServices.RacerPrefab(false) : null);
    // Ends the local-multiplayer session.
    public static Action StopMultiplayer = Bluetooth.Stop;

    public bool networkRacerSpawned;

    // The peer's racer at the origin, named after the peer, riding the
    // peer's rider and board, mirroring the state the other device sends.
    public GameObject SpawnNetworkRacer(string peerId)
    {
        Debug.Log("RaceSession: the racer of peer " + peerId + " joins");
        GameObject prefab = LoadPeerRacer != null ? LoadPeerRacer() : null;
        if (prefab == null)
        {
            Debug.LogError("RaceSession: no peer racer prefab at " + PeerRacerResource);
            return null;
        }
        var racer = (GameObject)Instantiate(prefab, Vector3.zero, Quaternion.identity);
        racer.tag = RacerTags.ExtraRacerTag;
        racer.SetActive(true);
        racer.name = PeerRacerPrefix + peerId;
        string[] loadout = NetworkRacerLoadout();
        RacerLoadout stats = racer.GetComponent<RacerLoadout>();
        if (stats != null && Settings != null && Settings.loadout != null)
            stats.Setup(PeerLoadoutRecord(Settings.loadout, loadout), 0, 0);
        // The mirror of the peer's own racer: its id, and the transport of
        // the session, with which it registers as it starts.
        NetObserver observer = racer.GetComponent<NetObserver>() ?? racer.AddComponent<NetObserver>();
        observer.ReceivesState = true;
        observer.keepOnRemoteDestroy = false;
        observer.SetIsLocal(false);
        observer.firstId = PeerNumber * ObserverIdBase + 1;
        observer.BindTransport();
        LoadNetworkRacerModels(racer, loadout);
        networkRacerSpawned = true;
        return racer;
    }

    // The peer's racer rides the rider and board the peer chose, as its
    // selections arrived; before they have, the player's own.
    static void LoadNetworkRacerModels(GameObject racer, string[] loadout)
    {
        if (loadout == null)
        {
            Debug.LogWarning("RaceSession: no loadout to build the peer racer " + racer.name + " from");
            return;
        }
        Debug.Log("RaceSession: the peer racer " + racer.name + " rides " + loadout[0] + " on " + loadout[2]);
        RacerReadyFlag flag = racer.GetComponent<RacerReadyFlag>() ?? racer.AddComponent<RacerReadyFlag>();
        flag.LoadModel(loadout[0], loadout[1], loadout[2], loadout[3]);
    }

    // [rider, rider variant, board, board variant]
    public static string[] NetworkRacerLoadout()
    {
        string[] peer = BluetoothRaceLink.PeerSelections();
        if (!string.IsNullOrEmpty(peer[0]) && !string.IsNullOrEmpty(peer[2]))
            return new[] { peer[0], VariantOrDefault(peer[1]), peer[2], VariantOrDefault(peer[3]) };
        string[] own = GetPlayerLoadout();
        if (own == null)
            return null;
        return new[] { own[0], AssetSetLoader.DefaultBoardVariant, own[1], AssetSetLoader.DefaultBoardVariant };
    }

    // The messages carry only the peer's rider and board: its abilities and
    // slots are the local record's.
    static LoadoutRecord PeerLoadoutRecord(LoadoutRecord own, string[] loadout)
    {
        if (loadout == null)
            return own;
        return new LoadoutRecord
        {
            firstDefinitionId = loadout[0],
            secondDefinitionId = loadout[2],
            abilityTypes = new System.Collections.Generic.List<ClassAbility.AbilityTypes>(own.abilityTypes),
            slotValues = (int[])own.slotValues.Clone(),
            counterValues = (int[])own.counterValues.Clone(),
        };
    }

    static string VariantOrDefault(string variant)
    {
        return string.IsNullOrEmpty(variant) ? AssetSetLoader.DefaultBoardVariant : variant;
    }
}
