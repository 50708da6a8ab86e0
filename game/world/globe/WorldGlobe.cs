using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The world map's globe: four faces, one every 90 degrees, as a sliding
// window over the catalogue's worlds. World n of the window is centred at
// 90 n + 45 degrees of the accumulated angle. Builds and angle settlements
// run one after another on one scheduler channel, face shifts on another
// (WorldGlobeFaces.cs), so routines of one kind never overlap.
public partial class WorldGlobe : SingletonBehaviour<WorldGlobe>
{
    public const int BuildChannel = 1728341;
    public const int TurnChannel = 1728342;
    public const int ShiftChannel = 1728343;
    const int LockedKindA = 2;
    const int LockedKindB = 7;

    public Component globeBody;
    public GameObject emptyFacePrefab;
    public List<Component> faceSlots = new List<Component>();
    public GameObject markerPrefab;
    public List<GlobeFace> faces = new List<GlobeFace>();
    public IList<IGlobeWorld> worlds = new List<IGlobeWorld>();
    public List<bool> faceReady = new List<bool>();
    public float angleMargin = 15f;
    public float angle;
    public int frontWorld;
    public int lastShiftWorld;
    public int lastDirection = 2;
    public int windowFirstWorld;
    public int nextWorldToBuild;
    public bool atWindowStart = true;
    public bool faceLoading;
    public bool shiftBusy;
    public bool ready;
    public int previousFace;
    public int currentFace;
    public int frontierWorld = -1;
    public int frontierLevel = -1;
    public int announcedFace = -1;

    public override void Awake()
    {
        base.Awake();
        IList<IGlobeWorld> catalogue = GlobeServices.Worlds();
        if (catalogue != null)
            worlds = catalogue;
        RegisterHandlers();
    }

    public virtual void RegisterHandlers()
    {
        EventBus.AddListener(GlobeEvents.Rotated, this, p => OnGlobeRotated(p.Get<float>(0)));
    }

    public override void Start()
    {
        EventBus.Broadcast(GlobeEvents.InputEnabled, false);
    }

    public override void OnDestroy()
    {
        base.OnDestroy();
        foreach (AssetBundle bundle in bundleCache.Values)
            if (bundle != null)
                bundle.Unload(true);
        bundleCache.Clear();
        EventBus.RemoveListenersOf(this);
    }

    public List<GlobeFace> Faces
    {
        get { return faces; }
    }

    public float Angle
    {
        get { return angle; }
    }

    public int CurrentFace
    {
        get { return currentFace; }
    }

    public int LastDirection
    {
        get { return lastDirection; }
    }

    public bool IsBusy()
    {
        return false;
    }

    // Up to 15 degrees past the centre of the last world before the frontier.
    public float GetMaxAngle()
    {
        float max;
        if (frontierWorld == -1 || GlobeServices.AllUnlocked)
            max = (worlds.Count - 1) * 90f + 45f;
        else
            max = Mathf.Max((frontierWorld - 1) * 90f + 45f, 45f);
        return max + angleMargin;
    }

    public void OnGlobeRotated(float delta)
    {
        angle += delta;
        float max = GetMaxAngle();
        if (angle <= 0f)
        {
            EventBus.Broadcast(GlobeEvents.CanTurnBack, false);
            angle = 0f;
        }
        else if (angle < max)
        {
            EventBus.Broadcast(GlobeEvents.CanTurnBack, true);
            EventBus.Broadcast(GlobeEvents.CanTurnOn, true);
        }
        else
        {
            EventBus.Broadcast(GlobeEvents.CanTurnOn, false, max);
            angle = max;
        }
        Enqueue(SettleRoutine(angle), BuildChannel);
    }

    IEnumerator SettleRoutine(float settled)
    {
        SettleOnAngle(settled);
        yield break;
    }

    public void StepFace(int direction)
    {
        int count = faces.Count;
        if (count == 0)
            return;
        if (direction == 0)
            currentFace = currentFace + 1 >= count ? 0 : currentFace + 1;
        else if (direction == 1)
            currentFace = currentFace - 1 < 0 ? count - 1 : currentFace - 1;
        else
            return;
        previousFace = (currentFace > 0 ? currentFace : count) - 1;
    }

    public void AnnounceFaceChange()
    {
        if (!ready || currentFace == announcedFace)
            return;
        EventBus.Broadcast(GlobeEvents.FaceChanged);
        announcedFace = currentFace;
    }

    // Walks the front world one world at a time to the angle's world, shifting
    // the window where the front leaves it and stepping faces where it does not.
    public void SettleOnAngle(float settled)
    {
        int target = Mathf.FloorToInt(settled / 90f);
        while (frontWorld != target && target >= 0)
        {
            bool forward = target > frontWorld;
            int next = Mathf.Max(0, frontWorld + (forward ? 1 : -1));
            if (forward)
            {
                if (lastDirection != 0)
                {
                    lastDirection = 0;
                    lastShiftWorld = frontWorld;
                }
                if (!atWindowStart || Mathf.Abs(lastShiftWorld - next) > 1)
                {
                    atWindowStart = false;
                    Enqueue(ShiftFaces(0, frontWorld), ShiftChannel);
                }
                else
                {
                    StepFace(0);
                }
            }
            else
            {
                if (lastDirection != 1)
                {
                    lastDirection = 1;
                    lastShiftWorld = frontWorld;
                }
                if (windowFirstWorld > 0)
                    Enqueue(ShiftFaces(1, frontWorld), ShiftChannel);
                else
                    StepFace(1);
            }
            frontWorld = next;
        }
        if (frontWorld == 0)
            atWindowStart = true;
        AnnounceFaceChange();
    }

    void Enqueue(IEnumerator routine, int channel)
    {
        CoroutineScheduler scheduler = CoroutineScheduler.Instance;
        if (scheduler != null)
            scheduler.Enqueue(routine, channel);
        else
            StartCoroutine(routine);
    }

    public void RequestBuild(int targetWorld, int anchorIndex)
    {
        Enqueue(BuildGlobe(targetWorld, anchorIndex), BuildChannel);
    }

    public void RequestDefaultBuild()
    {
        RequestBuild(0, 0);
    }

    public int IndexOfWorld(IGlobeWorld world)
    {
        for (int i = 0; i < worlds.Count; ++i)
            if (worlds[i] == world)
                return i;
        return 0;
    }

    public int IndexOfFaceName(string faceName)
    {
        for (int i = 0; i < faces.Count; ++i)
            if (faces[i] != null && faces[i].name == faceName)
                return i;
        return 0;
    }

    public string FaceNameAt(int index)
    {
        return faces[index].name;
    }

    public static void BroadcastFaceAngle(int worldIndex)
    {
        float faceAngle = worldIndex * 90f;
        EventBus.Broadcast(GlobeEvents.SetAngle, faceAngle, Mathf.Min(faceAngle, 180f));
        EventBus.Broadcast(GlobeEvents.SetTilt, faceAngle);
    }

    // The first level of kind 2 or 7 that is still locked.
    void FindFrontier()
    {
        frontierWorld = -1;
        frontierLevel = -1;
        if (GlobeServices.AllUnlocked)
            return;
        for (int w = 0; w < worlds.Count; ++w)
        {
            IList<IGlobeLevel> levels = worlds[w].Levels;
            if (levels == null)
                continue;
            for (int l = 0; l < levels.Count; ++l)
            {
                int kind = levels[l].Kind;
                if ((kind == LockedKindA || kind == LockedKindB) && !GlobeServices.IsUnlocked(levels[l]))
                {
                    frontierWorld = w;
                    frontierLevel = l;
                    return;
                }
            }
        }
    }

    // The window starts two worlds before the target.
    public IEnumerator BuildGlobe(int targetWorld, int anchorIndex)
    {
        for (int i = 0; i < faceSlots.Count && faces.Count > 0; ++i)
            faces.RemoveAt(faces.Count - 1);
        FindFrontier();
        SetBodyVisible(false);
        nextWorldToBuild = targetWorld == 0 ? 0 : Mathf.Max(0, targetWorld - 2);
        windowFirstWorld = Mathf.Max(0, targetWorld - 2);
        frontWorld = Mathf.Max(0, windowFirstWorld);
        faceReady.Clear();
        for (int k = 0; k < faceSlots.Count; ++k)
        {
            faces.Add(null);
            faceReady.Add(false);
            if (nextWorldToBuild < worlds.Count)
            {
                StartCoroutine(BuildFace(worlds[nextWorldToBuild], faceSlots[k].transform, k));
                ++nextWorldToBuild;
            }
            else
            {
                faces[k] = PlaceFace(Instantiate(emptyFacePrefab) as GameObject, k, null);
                faceReady[k] = true;
            }
        }
        while (faceReady.Contains(false))
            yield return null;
        if (targetWorld != 0 || anchorIndex != 0)
        {
            BroadcastFaceAngle(targetWorld);
            int faceIndex = Mathf.Min(2, targetWorld);
            // A globe without face slots has nothing to turn to.
            TurnToAnchor(faceIndex, faceIndex < faces.Count ? faces[faceIndex] : null, anchorIndex);
        }
        else
        {
            ready = true;
        }
        SetBodyVisible(true);
        EventBus.Broadcast(GlobeEvents.CurrentFace, currentFace);
        EventBus.Broadcast(GlobeEvents.FrontierAngle, frontierWorld * 90f + 45f);
        EventBus.Broadcast(GlobeEvents.InputEnabled, true);
    }

    void SetBodyVisible(bool visible)
    {
        if (globeBody != null)
            globeBody.gameObject.SetActive(visible);
    }

    // Turns the globe so the anchor faces the viewer, tilted back a little.
    public void TurnToAnchor(int faceIndex, GlobeFace face, int anchorIndex)
    {
        if (face != null)
            EventBus.Broadcast(GlobeEvents.SetRotation, Quaternion.Euler(AnchorEuler(face, anchorIndex)));
        ready = true;
    }

    Vector3 AnchorEuler(GlobeFace face, int anchorIndex)
    {
        Vector3 dir = (face.AnchorPosition(anchorIndex) - CachedTransform.position).normalized;
        dir.x = 0f;
        Quaternion turn = Quaternion.FromToRotation(dir, new Vector3(0f, 1f, 1f).normalized) * CachedTransform.rotation;
        return turn.eulerAngles - new Vector3(20.25f, 0f, 0f);
    }

    public void RequestTurnToFace(int faceIndex, int anchorIndex, float speed)
    {
        Enqueue(TurnToFace(faceIndex, anchorIndex, speed), TurnChannel);
    }

    // One face per frame to the target face, then at most `speed` degrees a
    // frame to the anchor's rotation, never past it.
    public IEnumerator TurnToFace(int faceIndex, int anchorIndex, float speed)
    {
        EventBus.Broadcast(GlobeEvents.InputEnabled, false);
        int guard = faces.Count;
        while (currentFace != faceIndex && guard-- > 0)
        {
            StepFace(faceIndex > currentFace ? 0 : 1);
            EventBus.Broadcast(GlobeEvents.SetRotation, Quaternion.Euler(currentFace * 90f, 0f, 0f));
            yield return null;
        }
        GlobeFace face = faceIndex >= 0 && faceIndex < faces.Count ? faces[faceIndex] : null;
        if (face != null)
        {
            float target = AnchorEuler(face, anchorIndex).x;
            float now = CachedTransform.eulerAngles.x;
            while (Mathf.Abs(WrapDifference(target - now)) > 0.001f)
            {
                now = ApproachAngle(now, target, speed);
                EventBus.Broadcast(GlobeEvents.SetRotation, Quaternion.Euler(now, 0f, 0f));
                yield return null;
            }
        }
        EventBus.Broadcast(GlobeEvents.InputEnabled, true);
    }

    static float WrapDifference(float difference)
    {
        difference %= 360f;
        if (difference > 180f)
            difference -= 360f;
        else if (difference < -180f)
            difference += 360f;
        return difference;
    }

    // One step towards the target, wrapping differences past half a turn.
    public static float ApproachAngle(float now, float target, float speed)
    {
        float difference = WrapDifference(target - now);
        float step = Mathf.Min(speed, Mathf.Abs(difference));
        return now + Mathf.Sign(difference) * step;
    }
}
