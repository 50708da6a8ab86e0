using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Fires a racer's power-up projectiles: loads the projectile prefab and the
// visuals and tuning of the racer's kind, keeps up to three prepared
// projectiles for reuse, fires volleys and places the projectiles on the
// racer's position on the track.
public sealed class PowerupLauncher : BaseBehaviour
{
    public const int MaxProjectiles = 3;
    public const string ProjectileResourceName = "powerups/projectile";
    public const string VisualSetFolder = "powerups/visuals/";
    public const string ProjectilePlaced = "ProjectilePlaced";
    // [copy] the copy of a projectile the other device's racer fired.
    public const string ProjectileCopyPlaced = "ProjectileCopyPlaced";
    // The shared-stats index of the player's extra projectiles.
    public const int VolleyStat = 28;
    public const float FireDistance = 2.0f;
    public const float SlowestSpeed = 1.0f;
    public const float FallbackSpeed = 60.0f;
    public const float SpeedFactor = 1.5f;
    public const float RecycledDepth = 10000f;
    public const float PreparedDepth = 100000f;
    public const float VolleySeconds = 0.5f;
    // The call that tells the other device of a fired projectile: [network id].
    public const string SpawnCopyCall = "NetSpawnProjectileMessage";

    public GameObject projectilePrefab;
    public ProjectileVisualSet visualSet;
    public ProjectileSettings settings;
    public GameObject[] fired = new GameObject[MaxProjectiles];
    public RacerController racer;
    public string kind = string.Empty;
    public string definitionId = string.Empty;
    public Queue<GameObject> readyQueue = new Queue<GameObject>();
    public Action<GameObject> recycleHandler;

    public ProjectileVisualSet VisualSet { get { return visualSet; } }
    public ProjectileSettings Settings { get { return settings; } }
    public string Kind { get { return kind; } }

    public void Init(RacerController owner)
    {
        racer = owner;
        RacerLoadout loadout = owner != null ? owner.GetComponent<RacerLoadout>() : null;
        definitionId = loadout != null ? loadout.firstDefinitionId ?? string.Empty : string.Empty;
        recycleHandler = RecycleProjectile;
        StartCoroutine(SetupRoutine());
    }

    IEnumerator SetupRoutine()
    {
        yield return StartCoroutine(AssetRoutine());
        yield return StartCoroutine(PrepareRoutine());
    }

    IEnumerator AssetRoutine()
    {
        // A prefab set on the component is kept.
        if (projectilePrefab == null)
            projectilePrefab = Resources.Load(ProjectileResourceName) as GameObject;
        yield return new WaitForEndOfFrame();
        DefinitionEntry entry = GameDataTables.Instance.TryGetEntry(0, definitionId);
        if (entry != null)
            kind = entry.powerupKind ?? string.Empty;
        if (!string.IsNullOrEmpty(kind))
            LoadVisualSet();
    }

    public void LoadVisualSet()
    {
        int index = RacerKinds.IndexOf(kind);
        visualSet = null;
        if (index >= 0)
        {
            string path = VisualSetFolder + (index == 0 ? RacerKinds.VisualSetNameKind7 : kind);
            var prefab = Resources.Load(path) as GameObject;
            visualSet = prefab != null ? prefab.GetComponent<ProjectileVisualSet>() : null;
        }
        // Settings set on the component stand for a kind the tables hold none of.
        settings = GameDataTables.Instance.GetProjectileSettings(kind) ?? settings;
    }

    // The player's volley grows with its perks, one to three; computer
    // racers fire one.
    public int VolleySize()
    {
        if (racer == null || !racer.CompareTag(RacerTags.PlayerTag))
            return 1;
        return Mathf.Clamp(Mathf.RoundToInt(DefinitionRecord.Instance.GetStatValue(VolleyStat)) + 1, 1, MaxProjectiles);
    }

    float VerticalSpeed
    {
        get
        {
            SurfaceZoneTracker tracker = racer != null ? racer.ZoneTracker : null;
            return tracker != null ? tracker.fallSpeed : 0f;
        }
    }

    Vector3 FirePosition
    {
        get { return CachedTransform.position + CachedTransform.forward * FireDistance; }
    }

    GameObject MakeProjectile()
    {
        if (projectilePrefab == null)
            return null;
        return Instantiate(projectilePrefab, FirePosition, CachedTransform.rotation) as GameObject;
    }

    void Launch(GameObject projectile, bool announce)
    {
        if (string.IsNullOrEmpty(kind))
            return;
        EventBus.Broadcast(PowerupProjectile.ProjectileLaunch, projectile, racer != null ? racer.gameObject : null,
                           visualSet, kind, recycleHandler, VerticalSpeed, announce, settings);
    }

    IEnumerator PrepareRoutine()
    {
        int count = VolleySize();
        for (int i = 0; i < count; ++i)
        {
            GameObject projectile = MakeProjectile();
            if (projectile == null)
                yield break;
            EventBus.Broadcast(PowerupProjectile.ProjectileDisable, projectile);
            Launch(projectile, false);
            readyQueue.Enqueue(projectile);
            projectile.transform.position = Vector3.down * PreparedDepth;
            yield return new WaitForEndOfFrame();
        }
    }

    public void Fire(RacerController shooter)
    {
        if (racer == null)
            racer = shooter;
        StartCoroutine(VolleyRoutine());
    }

    IEnumerator VolleyRoutine()
    {
        FireProjectiles(VolleySize());
        StartCoroutine(PlacementRoutine());
        yield return new WaitForSeconds(VolleySeconds);
    }

    public void FireProjectiles(int count)
    {
        for (int i = 0; i < count && i < MaxProjectiles; ++i)
        {
            GameObject projectile = TakeReady();
            if (projectile != null)
            {
                projectile.transform.position = FirePosition;
                projectile.transform.rotation = CachedTransform.rotation;
                fired[i] = projectile;
                EventBus.Broadcast(PowerupProjectile.ProjectileEnable, projectile);
                EventBus.Broadcast(PowerupProjectile.ProjectileActivate, projectile, VerticalSpeed);
                continue;
            }
            if (projectilePrefab == null)
                StartCoroutine(AssetRoutine());
            fired[i] = MakeProjectile();
            if (fired[i] != null)
                Launch(fired[i], true);
        }
    }

    // The next prepared projectile that still exists.
    GameObject TakeReady()
    {
        while (readyQueue.Count > 0)
        {
            GameObject projectile = readyQueue.Dequeue();
            if (projectile != null)
                return projectile;
        }
        return null;
    }

    IEnumerator PlacementRoutine()
    {
        for (int i = 0; i < MaxProjectiles; ++i)
        {
            GameObject projectile = fired[i];
            if (projectile == null || racer == null)
                continue;
            ILanePlacement racerFollower = racer.Follower as ILanePlacement;
            float speed = racerFollower != null ? racerFollower.CurrentSpeed : 0f;
            if (speed <= SlowestSpeed)
                speed = FallbackSpeed;
            var follower = RaceServices.FindFollower(projectile) as ILanePlacement;
            yield return new WaitForEndOfFrame();
            if (projectile == null || racer == null)
                continue;
            if (follower != null)
            {
                follower.ClearOffsets();
                projectile.transform.rotation = racer.transform.rotation;
                follower.ResetSpeed(speed * SpeedFactor);
                if (racerFollower != null)
                    follower.FollowTrackOf(racerFollower);
                follower.SetRunning(true);
            }
            projectile.SetActive(true);
            projectile.transform.position = racer.transform.position;
            projectile.tag = racer.tag;
            SendToPeer(projectile);
            EventBus.Broadcast(ProjectilePlaced, projectile);
        }
    }

    // In a two-device race the other device gets a copy of the fired
    // projectile: the projectile becomes a networked object of this device
    // under the next id, which the racer's own observer tells the other.
    void SendToPeer(GameObject projectile)
    {
        if (MultiplayerState.Mode == MultiplayerMode.None)
            return;
        NetObserver own = racer.GetComponent<NetObserver>();
        if (own == null || !own.IsLocal)
            return;
        NetObserver observer = projectile.GetComponent<NetObserver>() ?? projectile.AddComponent<NetObserver>();
        observer.SetIsLocal(true);
        observer.BindTransport();
        observer.TakeNewNetworkId(NetworkIds.Next());
        observer.SetRecordedPosition(projectile.transform.position);
        own.SendCall(SpawnCopyCall, observer.NetworkId);
    }

    // The other device's racer fired: its projectile's passive copy, moved
    // only by the states that device sends, until it announces the flight's
    // end. It shows the kind's model, as the projectile there does.
    [ObserverCall]
    public void NetSpawnProjectileMessage(int networkId)
    {
        SpawnNetworkedCopy(networkId, GetComponent<RacerController>());
    }

    public GameObject SpawnNetworkedCopy(int networkId, RacerController shooter)
    {
        if (racer == null)
            racer = shooter;
        Debug.Log("PowerupLauncher: copy of network projectile " + networkId + " of " + (racer != null ? racer.name : "none"));
        if (projectilePrefab == null || racer == null)
        {
            Debug.LogWarning("PowerupLauncher: no projectile to copy for network projectile " + networkId);
            return null;
        }
        Transform at = racer.transform;
        var copy = (GameObject)Instantiate(projectilePrefab, at.position, at.rotation);
        copy.tag = racer.tag;
        copy.name = projectilePrefab.name + " (network " + networkId + ")";
        NetObserver observer = copy.GetComponent<NetObserver>() ?? copy.AddComponent<NetObserver>();
        observer.SetIsLocal(false);
        observer.ReceivesState = true;
        observer.keepOnRemoteDestroy = false;
        observer.BindTransport();
        observer.SetNetworkId(networkId);
        var projectile = copy.GetComponent<PowerupProjectile>();
        if (projectile != null)
            projectile.enabled = false;
        var follower = RaceServices.FindFollower(copy) as Behaviour;
        if (follower != null)
            follower.enabled = false;
        // Its hits are the owner's to find: a copy touching this device's
        // racers would hit them a second time.
        var trigger = copy.GetComponent<Collider>();
        if (trigger != null)
            trigger.enabled = false;
        if (visualSet != null && visualSet.ModelPrefab != null)
        {
            var model = (GameObject)Instantiate(visualSet.ModelPrefab);
            model.transform.parent = copy.transform;
            model.transform.localPosition = Vector3.zero;
            model.transform.localRotation = Quaternion.identity;
        }
        copy.SetActive(true);
        EventBus.Broadcast(ProjectileCopyPlaced, copy);
        return copy;
    }

    // A projectile back from its flight waits far below for the next volley;
    // one already waiting is not queued twice. The other device's copy of
    // its flight goes with the flight.
    public void RecycleProjectile(GameObject projectile)
    {
        if (projectile == null || readyQueue.Contains(projectile))
            return;
        NetObserver observer = projectile.GetComponent<NetObserver>();
        if (observer != null && observer.IsLocal && !observer.DestroySent && observer.Transport != null)
        {
            Debug.Log("PowerupLauncher: network projectile " + observer.NetworkId + " back from its flight, its copy goes");
            observer.SendDestroyOnce();
        }
        readyQueue.Enqueue(projectile);
        projectile.transform.position = Vector3.down * RecycledDepth;
        EventBus.Broadcast(PowerupProjectile.ProjectileDisable, projectile);
    }
}
