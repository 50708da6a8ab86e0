using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Base of the components that lay a row of pooled coins along their lane
// spline at run time: the shared prefab and pool, the wait for the spline,
// the spawn conditions, the walk along the spline and the hand-back of coins.
// The subclasses only compute where the coins lie.
public abstract class AbstractCoinSpawner : BaseBehaviour
{
    public const string DefaultCoinResourcePath = "coins/coin";
    public const string PooledCoinName = "PooledCoin";
    public const string RuntimeContainerName = "Coins";
    public const string CoinReleased = "CoinReleased";
    public const int PoolCapacity = 350;
    // Past this many loaded segments a spawner places one coin per frame.
    public const int SpreadSegmentCount = 3;
    public const float CatmullRomTension = 0.5f;

    public struct CoinLocation
    {
        public Vector3 position;
        public Quaternion rotation;
    }

    public struct CoordinateSystem
    {
        public Vector3 position;
        public Vector3 up;
        public Vector3 forward;
    }

    public ITrackSpline trackSpline;
    public ITrackSpline appliedTrackSpline;
    public string coinResourcePath = DefaultCoinResourcePath;
    public string appliedCoinResourcePath;
    public List<GameObject> spawnedCoins = new List<GameObject>();
    public int coinCount = 5;
    public int appliedCoinCount;
    public float angleStep = 15.0f;
    public float appliedAngleStep;
    public float minRaceValue = 0.0f;
    public float maxRaceValue = float.PositiveInfinity;
    public int spawnChance = 100;
    public bool spawned;
    public CoinRowMode rowMode = CoinRowMode.Centred;

    public static GameObject coinPrefab;
    public static GameObjectPool coinPool;
    public static GameObject editingContainer;
    public static readonly string editingContainerName;
    public static GameObject runtimeContainer;

    static AbstractCoinSpawner()
    {
        editingContainerName = "Coins (editing)";
    }

    public static void LoadCoinPrefab(string path)
    {
        if (coinPrefab != null)
            return;
        coinPrefab = Resources.Load(path) as GameObject;
        if (coinPrefab == null)
            Debug.LogError("AbstractCoinSpawner: no coin prefab at " + path);
    }

    public void LoadCoinPrefab()
    {
        LoadCoinPrefab(coinResourcePath);
    }

    public static void CreateCoinPool()
    {
        if (coinPool == null)
            coinPool = new GameObjectPool(PoolCapacity, coinPrefab, PooledCoinName, true, OnCoinTaken, OnCoinCreated);
        if (runtimeContainer == null)
        {
            runtimeContainer = new GameObject(RuntimeContainerName);
            runtimeContainer.transform.position = Vector3.zero;
        }
    }

    public static void DestroyCoinPool()
    {
        if (coinPool == null)
            return;
        coinPool.DestroyObjects();
        coinPool = null;
    }

    // Every coin's release callback: the coin leaves every spawner's list
    // and goes back to the shared pool.
    public static void ReleaseCoin(GameObject coin)
    {
        if (coinPool == null)
            return;
        EventBus.Broadcast(CoinReleased, coin);
        coinPool.Return(coin);
    }

    public static void OnCoinCreated(GameObject coin)
    {
        var item = coin.GetComponent<PickupItem>();
        if (item != null)
            item.releaseCallback = ReleaseCoin;
        else
            Debug.LogWarning("AbstractCoinSpawner: a coin without a pick-up item");
    }

    public static void OnCoinTaken(GameObject coin)
    {
        var display = coin.GetComponent<CoinDisplay>();
        if (display != null)
        {
            if (!display.enabled)
                display.enabled = true;
            display.state = 0;
        }
        else
        {
            Debug.LogWarning("AbstractCoinSpawner: a coin without its display");
        }
        var item = coin.GetComponent<PickupItem>();
        if (item != null)
        {
            if (!item.enabled)
                item.enabled = true;
            item.resetPending = true;
        }
        else
        {
            Debug.LogWarning("AbstractCoinSpawner: a taken coin without a pick-up item");
        }
    }

    public static GameObject GetOrCreateEditingContainer()
    {
        if (editingContainer == null)
            editingContainer = GameObject.Find(editingContainerName);
        if (editingContainer == null)
            editingContainer = new GameObject(editingContainerName);
        return editingContainer;
    }

    // Editing mode only: the coins placed while editing go with their container.
    public static void DestroyEditingContainer()
    {
        if (Application.isPlaying || editingContainer == null)
            return;
        DestroyImmediate(editingContainer);
        editingContainer = null;
    }

    public static float SafeDivide(float a, float b)
    {
        return b == 0f ? 0f : a / b;
    }

    public override void Start()
    {
        StartCoroutine(StartRoutine());
        EventBus.AddListener(CoinReleased, this, OnCoinReleased);
    }

    public virtual bool IsSpawnAllowed()
    {
        return true;
    }

    IEnumerator StartRoutine()
    {
        while (!IsSpawnAllowed())
            yield return new WaitForEndOfFrame();
        for (int i = 0; i < 5; ++i)
            yield return new WaitForEndOfFrame();
        while (true)
        {
            ITrackStreamer streamer = RaceServices.Streamer;
            trackSpline = streamer != null ? streamer.FindSpline(CachedTransform) : null;
            yield return new WaitForEndOfFrame();
            if (trackSpline != null)
                break;
        }
        while (!SplineActive)
            yield return new WaitForEndOfFrame();
        ApplySettings();
    }

    bool SplineActive
    {
        get
        {
            ITrackStreamer streamer = RaceServices.Streamer;
            return trackSpline != null && streamer != null && streamer.IsActive(trackSpline);
        }
    }

    public void Update()
    {
        if (!spawned && SplineActive)
            spawned = Spawn();
    }

    public override void OnDestroy()
    {
        ReleaseCoins();
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    public bool Spawn()
    {
        if (coinPrefab == null)
            LoadCoinPrefab();
        if (coinPrefab != null)
        {
            CreateCoinPool();
            ReleaseCoins();
        }
        bool allowed = IsSpawnAllowed();
        bool can = CanSpawn();
        bool should = ShouldSpawn();
        if (!allowed || !can || !should || coinPool == null)
            return false;
        var anchor = new TrackAnchor(CachedTransform.position, trackSpline);
        CoinLocation[] locations = ComputeCoinLocations(coinCount, angleStep, anchor);
        ITrackStreamer streamer = RaceServices.Streamer;
        if (Application.isPlaying && streamer != null && streamer.LoadedSegmentCount > SpreadSegmentCount)
            StartCoroutine(SpawnCoinsSpread(locations));
        else
            SpawnCoins(locations);
        return true;
    }

    public void Respawn()
    {
        DestroyChildren();
        Spawn();
    }

    public void ReleaseCoins()
    {
        while (spawnedCoins.Count > 0)
        {
            if (coinPool == null)
                return;
            GameObject coin = spawnedCoins[0];
            spawnedCoins.RemoveAt(0);
            coinPool.Return(coin);
        }
    }

    public void DestroyChildren()
    {
        Transform own = CachedTransform;
        while (own.childCount > 0)
        {
            GameObject child = own.GetChild(0).gameObject;
            if (Application.isPlaying)
            {
                child.transform.parent = null;
                Destroy(child);
            }
            else
            {
                DestroyImmediate(child);
            }
        }
    }

    public void SpawnCoins(CoinLocation[] locations)
    {
        foreach (CoinLocation location in locations)
            SpawnCoin(location.position, location.rotation);
    }

    IEnumerator SpawnCoinsSpread(CoinLocation[] locations)
    {
        foreach (CoinLocation location in locations)
        {
            yield return null;
            while (coinPool != null && !coinPool.HasFree)
                yield return null;
            SpawnCoin(location.position, location.rotation);
        }
    }

    public bool SpawnCoin(Vector3 localPosition, Quaternion localRotation)
    {
        if (coinPool == null)
            return false;
        GameObject coin = coinPool.Take();
        if (coin == null)
            return false;
        Transform coinTransform = coin.transform;
        coinTransform.parent = CachedTransform;
        coinTransform.localPosition = localPosition;
        coinTransform.localRotation = localRotation;
        coinTransform.localScale = Vector3.one;
        if (runtimeContainer != null)
            coinTransform.parent = runtimeContainer.transform;
        spawnedCoins.Add(coin);
        if (Application.isPlaying)
            return true;
        Vector3 position = coinTransform.position;
        Quaternion rotation = coinTransform.rotation;
        coinTransform.parent = GetOrCreateEditingContainer().transform;
        coinTransform.position = position;
        coinTransform.rotation = rotation;
        return true;
    }

    void OnCoinReleased(EventPayload payload)
    {
        GameObject coin = payload.Get<GameObject>(0);
        spawnedCoins.Remove(coin);
    }

    public virtual bool CanSpawn()
    {
        return coinCount >= 0 && trackSpline != null && coinPrefab != null;
    }

    public virtual void ApplySettings()
    {
        appliedCoinCount = coinCount;
        appliedTrackSpline = trackSpline;
        appliedCoinResourcePath = coinResourcePath;
        appliedAngleStep = angleStep;
    }

    public virtual bool HaveSettingsChanged()
    {
        return coinCount != appliedCoinCount || trackSpline != appliedTrackSpline ||
               !string.Equals(coinResourcePath, appliedCoinResourcePath) || angleStep != appliedAngleStep;
    }

    public abstract CoinLocation[] ComputeCoinLocations(int count, float step, TrackAnchor anchor);

    // The race speed value, or every row spawns without a race with a player.
    public bool ShouldSpawn()
    {
        IRaceSessionService session = RaceServices.Session;
        if (session == null || session.PlayerObject == null)
            return true;
        float value = GetRaceValue();
        int roll = RollPercent(1, 100);
        return value >= minRaceValue && value <= maxRaceValue && spawnChance >= (float)roll;
    }

    static int RollPercent(int min, int max)
    {
        return OrvexEngine.Random.Range(min, max);
    }

    public float GetRaceValue()
    {
        IRaceSessionService session = RaceServices.Session;
        return session != null ? session.GetTutorialOrTableValue() : 0f;
    }

    static ITrackNode StepNode(ITrackNode node, bool forward)
    {
        if (node == null)
            return null;
        return forward ? node.Spline.Next(node) : node.Spline.Previous(node);
    }

    static ITrackNode EnsureNode(ITrackNode node)
    {
        if (node == null)
            throw new TrackEndException();
        return node;
    }

    static Vector3 PositionOf(ITrackNode node)
    {
        return node.NodeTransform.position;
    }

    // The point distance along the spline from the anchor, towards its second
    // node when forward, else towards its first; past either end the straight
    // line between the last two nodes reached.
    public static CoordinateSystem GetCoordinateSystem(bool forward, float distance, TrackAnchor anchor)
    {
        ITrackNode node = forward ? anchor.second : anchor.first;
        float d = distance;
        float h = Vector3.Distance(anchor.point, PositionOf(node));
        var result = new CoordinateSystem();
        if (d <= h)
        {
            result.position = Vector3.Lerp(anchor.point, PositionOf(node), SafeDivide(d, h));
            result.up = node.NodeTransform.up;
            result.forward = node.NodeTransform.forward;
        }
        else
        {
            ITrackNode prev = StepNode(node, !forward);
            try
            {
                while (h < d)
                {
                    ITrackNode next = EnsureNode(StepNode(node, forward));
                    prev = node;
                    node = next;
                    d -= h;
                    h = Vector3.Distance(PositionOf(prev), PositionOf(node));
                }
                float t = SafeDivide(d, h);
                ITrackNode p0 = EnsureNode(StepNode(prev, !forward));
                ITrackNode p1 = EnsureNode(StepNode(p0, forward));
                ITrackNode p2 = EnsureNode(StepNode(p1, forward));
                ITrackNode p3 = EnsureNode(StepNode(p2, forward));
                EnsureNode(StepNode(p3, forward));
                result.position = CatmullRom(PositionOf(p0), PositionOf(p1), PositionOf(p2), PositionOf(p3), t);
            }
            catch (TrackEndException)
            {
                result.position = Vector3.Lerp(PositionOf(prev), PositionOf(node), SafeDivide(d, h));
            }
            float along = SafeDivide(d, h);
            result.up = Vector3.Lerp(prev.NodeTransform.up, node.NodeTransform.up, along);
            result.forward = Vector3.Lerp(prev.NodeTransform.forward, node.NodeTransform.forward, along);
        }
        result.position += anchor.heightOffset;
        return result;
    }

    // The Catmull-Rom point at t between p1 and p2.
    public static Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t)
    {
        float s = CatmullRomTension;
        float t2 = t * t;
        float t3 = t2 * t;
        return p1 + (-s * p0 + s * p2) * t + (2f * s * p0 + (s - 3f) * p1 + (3f - 2f * s) * p2 - s * p3) * t2 +
               (-s * p0 + (2f - s) * p1 + (s - 2f) * p2 + s * p3) * t3;
    }

    // The coin's rotation index: centred rows count from the middle coin.
    protected int RotationIndex(int count, bool forward, int k)
    {
        int baseIndex = rowMode == CoinRowMode.Centred ? (count - 1) / 2 : 0;
        return baseIndex + (forward ? k : -k);
    }

    // The coin's local rotation: the spawner turned to the track direction
    // and index angle steps about its own up axis.
    public Quaternion GetCoinRotation(Vector3 direction, Vector3 up, int index)
    {
        Transform own = CachedTransform;
        Vector3 ownUp = own.up;
        Vector3 ownForward = own.forward;
        Vector3 ownPosition = own.position;
        own.LookAt(ownPosition + direction, up);
        own.Rotate(0f, index * angleStep, 0f);
        Quaternion rotation = own.localRotation;
        own.LookAt(ownPosition + ownForward, ownUp);
        return rotation;
    }
}
