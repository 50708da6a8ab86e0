using System.Collections.Generic;
using OrvexEngine;

// One player's warning of an incoming threat: alerts other code opens and
// closes (a closed alert lingers a moment), and pursuers still behind the
// player. A threat aimed at another player shows the rival markers instead.
public class ThreatIndicator : BaseBehaviour
{
    // [object key, RacerController threatened]
    public const string ThreatOpenedEvent = "ThreatOpened";
    // [object key]
    public const string ThreatClosedEvent = "ThreatClosed";
    // [GameObject pursuer]
    public const string PursuerLaunchedEvent = "PursuerLaunched";
    public const float LingerSeconds = 0.25f;

    public sealed class ThreatAlert
    {
        public object key;
        public bool open;
        public float lingerTime;
    }

    public sealed class TrackedPursuer
    {
        public Component mover;
        public PursuerTracker tracker;
    }

    public GameObject warningObject;
    public GameObject rivalMarker;
    public GameObject rivalMarkerExtra;
    public List<ThreatAlert> alerts;
    public List<TrackedPursuer> pursuers;
    public int playerIndex;
    public bool warningShown;

    public ThreatIndicator()
    {
        alerts = new List<ThreatAlert>();
        pursuers = new List<TrackedPursuer>();
    }

    public override void Awake()
    {
        SetActive(warningObject, false);
        SetActive(rivalMarker, false);
        SetActive(rivalMarkerExtra, false);
        EventBus.AddListener(ThreatOpenedEvent, this, OnThreatOpened);
        EventBus.AddListener(ThreatClosedEvent, this, OnThreatClosed);
        EventBus.AddListener(PursuerLaunchedEvent, this, OnPursuerLaunched);
        foreach (string raceState in new[] { RaceSession.RaceStarted, RaceSession.RaceLaunchEvent,
                                             RaceSession.PauseEvent, RaceSession.ResumeEvent })
            EventBus.AddListener(raceState, this, p => Refresh());
    }

    public override void OnDestroy()
    {
        base.OnDestroy();
        EventBus.RemoveListenersOf(this);
    }

    public void Refresh()
    {
        bool show = (alerts.Count > 0 || pursuers.Count > 0) && !RaceSession.isPausedGlobal;
        SetActive(warningObject, show);
        if (!show)
        {
            SetActive(rivalMarker, false);
            SetActive(rivalMarkerExtra, false);
        }
    }

    public void ShowRivalMarkers()
    {
        SetActive(rivalMarker, true);
        SetActive(rivalMarkerExtra, true);
    }

    void OnThreatOpened(EventPayload payload)
    {
        RacerController racer = payload.Get<RacerController>(1);
        PlayerSlot slot = racer != null ? racer.GetComponent<PlayerSlot>() : null;
        if (slot == null || slot.owner == null)
            return;
        if (slot.owner.playerIndex == playerIndex)
        {
            alerts.Add(new ThreatAlert { key = payload.Get<object>(0), open = true, lingerTime = 0f });
            Refresh();
        }
        else
        {
            ShowRivalMarkers();
        }
    }

    void OnThreatClosed(EventPayload payload)
    {
        object key = payload.Get<object>(0);
        foreach (ThreatAlert alert in alerts)
        {
            if (SameKey(alert.key, key))
            {
                alert.lingerTime = LingerSeconds;
                alert.open = false;
            }
        }
    }

    // Engine objects compare by the engine's equality, other keys by Equals.
    static bool SameKey(object a, object b)
    {
        Object ea = a as Object;
        Object eb = b as Object;
        if (ea != null || eb != null)
            return ea == eb;
        return Equals(a, b);
    }

    void OnPursuerLaunched(EventPayload payload)
    {
        GameObject pursuer = payload.Get<GameObject>(0);
        if (pursuer == null)
            return;
        Component mover = pursuer.GetComponent<PowerupProjectile>();
        PursuerTracker tracker = pursuer.GetComponent<PursuerTracker>();
        if (mover == null || tracker == null || tracker.target == null)
            return;
        pursuers.Add(new TrackedPursuer { mover = mover, tracker = tracker });
        if (tracker.target.owner != null && tracker.target.owner.playerIndex == playerIndex)
            Refresh();
        else
            ShowRivalMarkers();
    }

    public void Update()
    {
        int removed = alerts.RemoveAll(Expired);
        removed += pursuers.RemoveAll(p => !StillChasing(p));
        if (removed > 0)
            Refresh();
        warningShown = warningObject != null && warningObject.activeSelf;
    }

    static bool Expired(ThreatAlert alert)
    {
        if (alert.open)
            return false;
        alert.lingerTime -= Time.deltaTime;
        return alert.lingerTime <= 0f;
    }

    static bool StillChasing(TrackedPursuer pursuer)
    {
        PursuerTracker tracker = pursuer.tracker;
        if (tracker == null || pursuer.mover == null || !tracker.armed)
            return false;
        if (pursuer.mover.gameObject.CompareTag(RacerTags.PlayerTag))
            return false;
        GameObject player = RaceSession.PlayerObject;
        if (player == null)
            return false;
        Transform t = tracker.transform;
        return Vector3.Dot(player.transform.position - t.position, t.forward) >= 0f;
    }

    static void SetActive(GameObject o, bool active)
    {
        if (o != null)
            o.SetActive(active);
    }
}
