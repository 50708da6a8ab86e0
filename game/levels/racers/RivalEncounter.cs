using System.Collections;
using System.Collections.Generic;
using OrvexEngine;
using Random = OrvexEngine.Random;

// Stages a power-up pickup on a track piece with a rival racer hidden below
// it; when the player comes close the rival plays a move and the pickup
// flies up and drops onto the track. A board beside the rival can show a
// friend's picture.
public class RivalEncounter : BaseBehaviour
{
    public const float TriggerDistance = 75.0f;
    public const float FacingLimit = 0.75f;
    public const float MoveChoice = 0.5f;
    public const float HiddenDepth = 3.0f;
    public const float MarkerDepth = 2.5f;
    public const float RivalScale = 3.0f;
    public const float RestingHeight = 0.9f;
    public const float RaisedHeight = 2.0f;
    public const float PeakHeight = 11.0f;
    public const float ChancePerCharacter = 0.02f;
    public const float StartDelay = 0.35f;
    public const float RiseTime = 0.225f;
    public const float FallTime = 0.225f;
    public const string PlacementRootName = "Placement";
    public const string MarkerTag = "RivalMarker";

    public RivalRacerAnimator rival;
    public GameObject pickup;
    public GameObject marker;
    public Renderer pictureBoard;
    public RivalConfig rivalConfig;
    public PowerupKind pickupType = PowerupKind.None;
    public bool allowMoveA = true;
    public bool allowMoveB = true;
    public bool alwaysRival;
    public int rivalMode;
    public bool triggered;
    public bool placed;
    public bool hasRival;
    // The rival has been put below the piece at least once.
    bool rivalHidden;

    public static Transform PlayerTransform
    {
        get
        {
            return RaceSession.Exists && RaceSession.PlayerObject != null ? RaceSession.PlayerObject.transform : null;
        }
    }

    public override void Start()
    {
        base.Start();
        var piece = GetComponent<Collider>();
        if (piece != null)
            piece.enabled = false;
        Transform holder = pictureBoard != null ? pictureBoard.transform.parent : null;
        while (transform.childCount > 0)
        {
            Transform child = transform.GetChild(0);
            child.parent = null;
            if (holder == null || child != holder)
                Destroy(child.gameObject);
        }
        if (pictureBoard != null)
        {
            if (holder != null)
                holder.parent = transform;
            var facing = pictureBoard.gameObject.AddComponent<LookAtTarget>();
            facing.target = pictureBoard.gameObject;
        }
        if (!Setup())
        {
            gameObject.SetActive(false);
            return;
        }
        if (hasRival)
            SetLocalHeight(pickup, RaisedHeight);
    }

    public void OnDisable()
    {
        ReleaseRival();
    }

    public override void OnDestroy()
    {
        ReleaseRival();
        base.OnDestroy();
    }

    public void ReleaseRival()
    {
        if (rival != null && RivalRacerPool.Exists)
            RivalRacerPool.Instance.ReturnRacer(rival);
        rival = null;
    }

    public RivalConfig GetRivalConfig()
    {
        return rivalConfig ?? new RivalConfig();
    }

    public void SetRivalConfig(RivalConfig config)
    {
        if (config != null)
            rivalConfig = config;
    }

    static bool LoggedIn
    {
        get { return FacebookFlow.Exists && FacebookFlow.Instance.IsLoggedIn; }
    }

    static int FriendCount()
    {
        return LoggedIn ? FacebookFlow.Instance.CopyFriends().Count : 0;
    }

    public bool Setup()
    {
        rival = null;
        bool tookRival = RivalRacerPool.Exists && RivalRacerPool.Instance.TakeRacer(out rival);
        bool show = ShouldShowRival();
        if (!PowerupManager.Exists || !show || (!alwaysRival && !tookRival))
        {
            if (pictureBoard != null)
                pictureBoard.gameObject.SetActive(false);
            return false;
        }
        // A named kind is the manager's grant; a random one may give none.
        GameObject prefab = pickupType != PowerupKind.None ? PowerupManager.Instance.TryGrant(pickupType)
                                                           : PowerupManager.Instance.GetPrefab(pickupType);
        if (prefab != null)
        {
            pickup = Instantiate(prefab, transform.position, Quaternion.identity) as GameObject;
            if (pickup != null)
            {
                ObjectNameCleaner.CleanInstanceName(pickup);
                pickup.transform.parent = transform.parent;
                SetLocalHeight(pickup, RestingHeight);
            }
            SetRivalConfig(KeyedListRegistry.Instance.GetRivalConfig(FriendCount()));
            float r = Random.Range(0f, 1f);
            hasRival = (r <= GetRivalConfig().rivalChance || rivalMode == 1) && rivalMode != 2;
        }
        if (!tookRival)
            return true;
        List<FacebookPlayer> friends = hasRival && LoggedIn ? FacebookFlow.Instance.CopyFriends() : null;
        if (friends != null && friends.Count > 0)
            ShowFriend(friends[Random.Range(0, friends.Count)]);
        else if (pictureBoard != null)
            pictureBoard.gameObject.SetActive(false);
        // A rival this piece will not show goes back to the pool at once,
        // so that a piece laid later can show it.
        if (hasRival)
            rival.gameObject.SetActive(true);
        else
            ReleaseRival();
        return true;
    }

    void ShowFriend(FacebookPlayer friend)
    {
        if (friend == null || pictureBoard == null)
            return;
        if (friend.Picture == null)
            friend.LoadPicture();
        if (friend.Picture != null)
            pictureBoard.material.mainTexture = friend.Picture;
    }

    public float RivalChance()
    {
        SetRivalConfig(KeyedListRegistry.Instance.GetRivalConfig(FriendCount()));
        return GetRivalConfig().baseRate + ChancePerCharacter * SaveManager.Data.ownedItems[0].Count;
    }

    public bool ShouldShowRival()
    {
        if (alwaysRival)
            return true;
        float r = Random.Range(0f, 1f);
        float stat = DefinitionRecord.Instance.GetStatValue(0);
        float chance = RivalChance();
        float bonus = 0f;
        if (!GeneralMissionManager.HasThreeCompletionsNow())
        {
            RaceContentRules content = PowerupServices.CurrentContent;
            bonus = content != null ? content.rivalBonus : 0f;
        }
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        if (session != null && session.finished)
            return true;
        return chance + stat + bonus >= r;
    }

    public void Update()
    {
        if (RaceSession.isPausedGlobal)
            return;
        if (pickup == null || !pickup.activeSelf)
        {
            ReleaseRival();
            return;
        }
        Transform player = PlayerTransform;
        if (player == null)
            return;
        if (!placed)
            FindPlacement();
        if (triggered)
            return;
        Vector3 d = player.position - transform.position;
        if (d.magnitude <= TriggerDistance && Vector3.Dot(d.normalized, transform.forward) < FacingLimit)
        {
            // A piece laid within reach has not hidden its rival yet: it
            // rises from below the piece, not from where the pool left it.
            if (rival != null && !rivalHidden)
                HideRival();
            PlayMove(Random.Range(0f, 1f) < MoveChoice);
            triggered = true;
            if (hasRival)
                StartCoroutine(EncounterRoutine());
            else
                SetLocalHeight(pickup, RestingHeight);
            return;
        }
        if (hasRival && rival != null)
            rival.SetWaiting();
        if (rival != null)
            HideRival();
    }

    // The rival waits below the piece, scaled up and turned like it.
    void HideRival()
    {
        float depth = marker != null ? MarkerDepth : HiddenDepth;
        rival.transform.position = transform.position - new Vector3(0f, depth, 0f);
        rival.transform.localScale = new Vector3(RivalScale, RivalScale, RivalScale);
        rival.transform.rotation = transform.rotation;
        rivalHidden = true;
    }

    void PlayMove(bool preferA)
    {
        if (!hasRival || rival == null)
            return;
        bool first = preferA ? allowMoveA : allowMoveB;
        bool second = preferA ? allowMoveB : allowMoveA;
        string firstFlag = preferA ? RivalRacerAnimator.MoveAFlag : RivalRacerAnimator.MoveBFlag;
        string secondFlag = preferA ? RivalRacerAnimator.MoveBFlag : RivalRacerAnimator.MoveAFlag;
        string flag = first ? firstFlag : second ? secondFlag : null;
        if (flag == null)
            return;
        rival.SetFlag(flag);
        Debug.Log("RivalEncounter: " + rival.name + " plays " + flag + " at " + name + " frame " + Time.frameCount);
    }

    public IEnumerator EncounterRoutine()
    {
        yield return new WaitForSeconds(StartDelay);
        float baseHeight = transform.position.y;
        float elapsed = 0f;
        while (elapsed < RiseTime)
        {
            if (!RaceSession.isPausedGlobal && pickup != null)
            {
                elapsed += Time.deltaTime;
                SetLocalHeight(pickup, baseHeight + Mathf.Lerp(RaisedHeight, PeakHeight, Mathf.Min(elapsed / RiseTime, 1f)));
            }
            yield return null;
        }
        elapsed = 0f;
        while (elapsed < FallTime)
        {
            if (!RaceSession.isPausedGlobal && pickup != null)
            {
                elapsed += Time.deltaTime;
                SetLocalHeight(pickup, Mathf.Lerp(PeakHeight, RestingHeight, Mathf.Min(elapsed / FallTime, 1f)));
            }
            yield return null;
        }
    }

    public void FindPlacement()
    {
        Transform segment = transform;
        for (int i = 0; i < 4 && segment != null; ++i)
            segment = segment.parent;
        if (segment == null || !IndexedChoice.Exists || IndexedChoice.Instance.SectionsRoot == null)
            return;
        Transform sections = IndexedChoice.Instance.SectionsRoot.transform;
        Transform match = null;
        foreach (Transform child in sections)
            if (child.name == segment.name)
            {
                match = child;
                break;
            }
        if (match == null || match.childCount == 0)
            return;
        Transform first = match.GetChild(0);
        if (first.name != PlacementRootName || first.childCount == 0)
            return;
        placed = true;
        Transform holder = first.GetChild(0);
        for (int n = holder.childCount - 1; n >= 1; --n)
            if (holder.GetChild(n).gameObject.tag == MarkerTag)
            {
                PlaceMarker();
                return;
            }
    }

    public void PlaceMarker()
    {
        GameObject prefab = AssetBundleLoader.StartupPrefab;
        marker = prefab != null ? Instantiate(prefab) as GameObject : null;
        if (marker != null)
        {
            marker.transform.position = transform.position - new Vector3(0f, MarkerDepth, 0f);
            marker.transform.parent = transform.parent;
        }
        SetLocalHeight(pickup, RaisedHeight);
    }

    static void SetLocalHeight(GameObject target, float height)
    {
        if (target == null)
            return;
        Vector3 local = target.transform.localPosition;
        target.transform.localPosition = new Vector3(local.x, height, local.z);
    }
}
