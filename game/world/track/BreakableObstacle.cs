using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The physics obstacle racers crash into or smash: it tracks the racers that
// enter its volume from the accepted side, reports each hit once and near
// misses, and when smashed shows its hit effect, flies its pieces away or
// launches itself and its registered parts.
public sealed class BreakableObstacle : TrackInteractable
{
    public const string ObstacleHitReset = "ObstacleHitReset";
    public const string PieceRegistered = "PieceRegistered";
    public const string ObstacleHitRacer = "ObstacleHitRacer";
    public const string ObstacleNearMiss = "ObstacleNearMiss";
    public const string ProjectileHitTarget = PowerupProjectile.ProjectileHitTarget;
    public const float ForgetDistance = 200.0f;
    public const float NarrowExtent = 2.5f;

    public Dictionary<Collider, ObstacleHitRecord> trackedRacers = new Dictionary<Collider, ObstacleHitRecord>();
    public Transform[] pieceTransforms;
    public Dictionary<Transform, Vector3> pieceVelocities = new Dictionary<Transform, Vector3>();
    public GameObject piecesRoot;
    public GameObject hitEffectObject;
    public List<BreakablePiece> pieces = new List<BreakablePiece>();
    public Vector3 racerPosition;
    public Vector3 racerOffset;
    public float racerDistance;
    public bool usesHitEffect;
    public bool shortHitReport;
    public bool reportFlag2;
    public bool reportFlag1;
    public bool reportFlag3 = true;
    public float hitRadius = 3.0f;
    public float nearMissRadius = 8.0f;
    public int damage = 25;
    public bool approachFromRear = true;
    public int smashMode;
    public bool smashed;

    public override void Start()
    {
        Setup();
        EventBus.AddListener(ObstacleHitReset, this, payload => wasHit = false);
        EventBus.AddListener(PieceRegistered, this, OnPieceRegistered);
        int layer = CachedGameObject.layer;
        if (layer != TrackLayers.Smashable && layer != TrackLayers.Sensed && layer != TrackLayers.MarkedParent)
            TrackLayers.Assign(CachedGameObject, TrackLayers.Sensed);
        if (hitEffectObject != null)
            hitEffectObject.SetActive(false);
        var particles = GetComponentInChildren<ParticleSystem>();
        if (particles != null)
            TakeHitEffect(particles);
        if (!CachedGameObject.CompareTag(RacerTags.SensedTag))
            CachedGameObject.tag = RacerTags.SensedTag;
        PreparePieces();
        if (CachedRigidbody != null)
            CachedRigidbody.collisionDetectionMode = CollisionDetectionMode.Continuous;
    }

    void TakeHitEffect(ParticleSystem particles)
    {
        particles.loop = false;
        particles.playOnAwake = true;
        hitEffectObject = particles.gameObject;
        hitEffectObject.SetActive(false);
    }

    void PreparePieces()
    {
        if (piecesRoot == null)
            return;
        Transform root = piecesRoot.transform;
        pieceTransforms = new Transform[root.childCount];
        Transform own = CachedTransform;
        for (int i = 0; i < pieceTransforms.Length; ++i)
        {
            Transform piece = root.GetChild(i);
            pieceTransforms[i] = piece;
            pieceVelocities[piece] = own.forward * Random.Range(15f, 20f) + own.right * Random.Range(-1f, 1f) +
                                     own.up * -3.5f;
        }
    }

    public bool ApproachFromRear
    {
        get { return approachFromRear; }
    }

    public void SetApproachFromRear(bool value)
    {
        approachFromRear = value;
        wasHit = false;
    }

    void OnPieceRegistered(EventPayload payload)
    {
        if (!payload.Is<GameObject>(0) || !payload.Is<BreakablePiece>(1))
            return;
        // A copy of an obstacle whose pieces had registered brings their
        // copies along in its list, and they register again as they start:
        // each piece is held once, or it would fly twice at once.
        BreakablePiece piece = payload.Get<BreakablePiece>(1);
        if (payload.Get<GameObject>(0).transform.parent == CachedTransform.parent && !pieces.Contains(piece))
            pieces.Add(piece);
    }

    public override void Unregister()
    {
        base.Unregister();
        trackedRacers.Clear();
        pieceTransforms = null;
        if (pieceVelocities != null)
            pieceVelocities.Clear();
        pieceVelocities = null;
    }

    public void OnTriggerEnter(Collider other)
    {
        if (other == null)
            return;
        if (TryChainSmash(other))
            return;
        if (!IsRacer(other) || trackedRacers.ContainsKey(other))
            return;
        var part = other.GetComponent<EventDrivenBehaviour>();
        if (part != null)
        {
            Transform tracked = part.controller != null ? part.controller.transform : part.transform;
            float dot, distance;
            if (Accepts(tracked, out dot, out distance))
                Track(other, new ObstacleHitRecord(tracked, part, dot, distance));
            return;
        }
        var chase = other.GetComponent<ChaseTarget>();
        if (chase != null && chase.follower != null)
        {
            Transform tracked = chase.follower.transform;
            float dot, distance;
            if (Accepts(tracked, out dot, out distance))
                Track(other, new ObstacleHitRecord(tracked, chase, dot, distance));
        }
    }

    // An obstacle on the smashable layer pushed into another smashes it when
    // the other lies within the cone behind it: narrow obstacles a tight
    // cone, wide ones a broad one.
    bool TryChainSmash(Collider other)
    {
        if (CachedGameObject.layer != TrackLayers.Smashable)
            return false;
        var target = other.GetComponent<BreakableObstacle>();
        if (target == null || target.gameObject == CachedGameObject ||
            target.transform.parent == CachedTransform.parent)
            return false;
        Collider own = CachedCollider;
        float extent = own != null ? own.bounds.extents.x : 0f;
        float d = Vector3.Dot(-CachedTransform.forward,
                              (target.transform.position - CachedTransform.position).normalized);
        // An obstacle exactly at the narrow extent counts as narrow only.
        bool narrow = extent <= NarrowExtent;
        if ((narrow && d > 0.75f) || (!narrow && d > 0.25f))
        {
            target.Smash(-CachedTransform.forward, smashMode);
            return true;
        }
        return false;
    }

    bool Accepts(Transform tracked, out float dot, out float distance)
    {
        Vector3 offset = tracked.position - CachedTransform.position;
        offset.y = 0f;
        distance = offset.magnitude;
        dot = Vector3.Dot(CachedTransform.forward.normalized, offset.normalized);
        return approachFromRear ? !(dot > -0.5f) : !(dot < 0.5f);
    }

    void Track(Collider other, ObstacleHitRecord record)
    {
        trackedRacers[other] = record;
        EvaluateHit(record);
    }

    public void OnTriggerExit(Collider other)
    {
        if (other != null && trackedRacers.ContainsKey(other))
            trackedRacers.Remove(other);
    }

    public void Update()
    {
        if (RaceServices.IsPaused)
            return;
        // The records are copied (a hit may forget its own), but only when there are any.
        if (trackedRacers.Count > 0)
            foreach (ObstacleHitRecord record in new List<ObstacleHitRecord>(trackedRacers.Values))
                EvaluateHit(record);
        if (smashed)
            trackedRacers.Clear();
    }

    public void EvaluateHit(ObstacleHitRecord record)
    {
        if (record.racerTransform == null)
        {
            // A racer destroyed while tracked is dropped, never read again.
            // One whose hit was handled went by that hit (a computer racer
            // knocked out is destroyed at once): that is the race, not a fault.
            if (!record.handled)
                Debug.LogError("BreakableObstacle: a tracked racer has no transform");
            ForgetRecord(record);
            return;
        }
        if (record.handled)
            return;
        GameObject racer = record.racerTransform.gameObject;
        if (launchSource != null && ReferenceEquals(launchSource, racer))
            return;
        Vector3 own = CachedTransform.position;
        racerPosition = record.racerTransform.position;
        racerOffset = racerPosition - own;
        racerOffset.y = 0f;
        racerDistance = racerOffset.magnitude;
        float d = Vector3.Dot(CachedTransform.forward, racerOffset.normalized);
        bool hit = approachFromRear ? (racerDistance <= hitRadius && d < 0f) || d > 0f
                                    : (racerDistance <= hitRadius && d > 0f) || d < 0f;
        if (hit && record.primaryPart != null)
        {
            ReportHit(record.racerTransform, record.primaryPart);
            if (!Tutorial.IsRunning())
                record.handled = true;
            EventBus.Broadcast(ObstacleHitRacer, CachedGameObject, record.primaryPart.gameObject);
        }
        else if (hit)
        {
            if (record.secondaryPart != null && !approachFromRear && !wasHit)
            {
                EventBus.Broadcast(ObstacleHitEvent, record.secondaryPart.gameObject, this);
                IRaceSessionService session = RaceServices.Session;
                EventBus.Broadcast(ProjectileHitTarget, session != null ? session.PlayerObject : null);
                if (!Tutorial.IsRunning())
                    record.handled = true;
                wasHit = true;
            }
        }
        else if (racerDistance < nearMissRadius && !record.nearMissSent)
        {
            EventBus.Broadcast(ObstacleNearMiss, racer, reportFlag1, reportFlag2);
            record.nearMissSent = true;
        }
        record.lastDot = d;
        record.lastDistance = racerDistance;
        if (racerDistance > ForgetDistance)
            ForgetRecord(record);
    }

    void ForgetRecord(ObstacleHitRecord record)
    {
        var keys = new List<Collider>();
        foreach (KeyValuePair<Collider, ObstacleHitRecord> entry in trackedRacers)
            if (entry.Value == record && keys.Count < 2)
                keys.Add(entry.Key);
        foreach (Collider key in keys)
            trackedRacers.Remove(key);
    }

    void ReportHit(Transform racer, EventDrivenBehaviour part)
    {
        wasHit = true;
        string parentName = CachedTransform.parent != null ? CachedTransform.parent.name : string.Empty;
        if (!usesHitEffect && !shortHitReport)
            EventBus.Broadcast(ObstacleHitEvent, part.gameObject, reportFlag1, reportFlag2, reportFlag3,
                               CachedCollider, damage, parentName);
        else
            EventBus.Broadcast(ObstacleHitEvent, part.gameObject, reportFlag1, reportFlag2, reportFlag3,
                               CachedCollider, parentName);
    }

    public void Smash(Vector3 direction, int mode)
    {
        if (usesHitEffect && hitEffectObject != null)
            hitEffectObject.SetActive(true);
        // A description gives every obstacle a (maybe empty) pieces list; one
        // without pieces whose mover takes its launch hands the launch over.
        else if (pieceTransforms != null && (pieceTransforms.Length > 0 || launchHandler == null))
            StartCoroutine(PieceFlight());
        else if (mode == 0)
        {
            Launch(-CachedTransform.forward, CachedGameObject);
            if (pieces == null || pieces.Count == 0)
                Launch(direction, CachedGameObject);
            else
            {
                foreach (BreakablePiece piece in pieces)
                {
                    if (piece == null)
                        continue;
                    if (piece.modeSpecific && piece.launchMode == 1)
                        piece.Hide();
                    else
                        piece.Fly(direction);
                }
                CachedGameObject.SetActive(false);
            }
        }
        else if (mode == 1)
        {
            if (pieces == null || pieces.Count == 0)
            {
                if (CachedTransform.parent != null)
                    CachedTransform.parent.gameObject.SetActive(false);
            }
            else
            {
                foreach (BreakablePiece piece in pieces)
                {
                    if (piece == null)
                        continue;
                    if (piece.modeSpecific && piece.launchMode == 0)
                        piece.Fly(direction);
                    else
                        piece.Hide();
                }
            }
            CachedGameObject.SetActive(false);
        }
        smashed = true;
        EventBus.Broadcast(GroupCollidersOffEvent,
                           CachedTransform.parent != null ? CachedTransform.parent.gameObject : null);
    }

    IEnumerator PieceFlight()
    {
        while (true)
        {
            if (pieceTransforms == null)
                yield break;
            foreach (Transform piece in pieceTransforms)
            {
                Vector3 velocity;
                if (piece != null && pieceVelocities != null && pieceVelocities.TryGetValue(piece, out velocity))
                    piece.position = piece.position + velocity * Time.deltaTime;
            }
            yield return null;
        }
    }
}
