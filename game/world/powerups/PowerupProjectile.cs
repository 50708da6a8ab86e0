using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The object a racer fires: it rides the track on its own follower ahead of
// its shooter, drags racers that come within reach towards itself, hits what
// its trigger touches and ends by exploding. With a recycle callback it is
// handed back to its launcher three seconds after its end instead of being
// destroyed.
public sealed class PowerupProjectile : BaseBehaviour
{
    public const string ProjectileLaunch = "ProjectileLaunch";
    public const string ProjectileDisable = "ProjectileDisable";
    public const string ProjectileEnable = "ProjectileEnable";
    public const string ProjectileActivate = "ProjectileActivate";
    public const string ProjectileActivated = "ProjectileActivated";
    public const string ProjectileEnded = "ProjectileEnded";
    public const string ProjectileHitTarget = "ProjectileHitTarget";
    public const string ProjectileShieldedHit = "ProjectileShieldedHit";
    public const string ProjectileHitReport = "ProjectileHitReport";
    public const string PlayerProjectileHitObstacle = "PlayerProjectileHitObstacle";
    public const string PlayerProjectileHitObstacleKind = "PlayerProjectileHitObstacleKind";
    public const string ChaseTargetHit = "ChaseTargetHit";
    public const string ProjectileDeclaredEventA = "ProjectileTouchedMarked";
    public const string ProjectileDeclaredEventB = "ProjectileDeclared";
    public const string ObstacleToken = "projectile";
    public const string ChaseTargetTag = "ChaseTarget";
    public const string SubEffectChildName = "SubEffect";
    public const string ProjectileLayerName = "Projectile";
    public const string ProjectileImmuneLayerName = "ProjectileImmune";
    public const float BlastRadius = 5.0f;
    public const int BlastArmedFrames = 5;
    public const float AfterEndSeconds = 3.0f;
    // Shared-stats indices: lifetime bonus, strength bonus, player armour,
    // hit-effect extra.
    public const int LifetimeStat = 16;
    public const int StrengthStat = 8;
    public const int PlayerArmourStat = 10;
    public const int HitEffectExtraStat = 18;
    static readonly Vector3 ParkedEffect = Vector3.down * 10000f;
    static readonly Vector3 ParkedShooterEffect = Vector3.down * 100000f;

    // The record of one projectile hit on a racer.
    public struct ProjectileHit
    {
        public GameObject Victim;
        public GameObject Projectile;
        public string Kind;
        public float KindValue;
        public float AmountA;
        public float AmountB;
    }

    // The layers of the player's racer and of objects projectiles pass
    // through, from the project's layer names unless set.
    public static int? PlayerLayer;
    public static int? ImmuneLayer;

    public List<Transform> hitTransforms = new List<Transform>();
    public Action<GameObject> recycleCallback;
    public GameObject shooter;
    public string kind;
    public ProjectileVisualSet visualSet;
    public ProjectileSettings settings;
    public GameObject model;
    public ParticleSystem explosion;
    public ParticleSystem shooterEffect;
    public ParticleSystem subEffect;
    public string markTag;
    public object launchSource;
    public List<GameObject> pulledRacers = new List<GameObject>();
    public ILanePlacement follower;
    public SurfaceZoneTracker heightDriver;
    public float lifetimeLeft;
    public bool armed = true;
    public bool finished;
    public float maxDistance = 400.0f;
    public float pullRadius = 7.0f;
    public float pullDuration = 0.75f;
    public float stickDelay = 3.0f;
    public float hitAmountA = 3.0f;
    public float hitAmountB = 1.0f;
    public float kindHitValue;
    public float distanceTravelled;

    static int LayerOf(ref int? cached, string name)
    {
        if (!cached.HasValue)
            cached = LayerMask.NameToLayer(name);
        return cached.Value;
    }

    public void SetMarkTag(string value)
    {
        markTag = value;
    }

    public override void Awake()
    {
        EventBus.AddListener(ProjectileLaunch, this, OnLaunch);
        EventBus.AddListener(ProjectileDisable, this, OnDisableRequest);
        EventBus.AddListener(ProjectileEnable, this, OnEnableRequest);
        EventBus.AddListener(ProjectileActivate, this, OnActivateRequest);
    }

    public override void Start()
    {
        lifetimeLeft = GetLifetime();
        finished = false;
        RacerKinds.HideModels(CachedGameObject);
        RacerKinds.ShowModel(kind, CachedGameObject);
        follower = RaceServices.FindFollower(CachedGameObject) as ILanePlacement;
        if (shooter != null)
            CachedTransform.rotation = shooter.transform.rotation;
        subEffect = null;
        if (heightDriver != null)
            heightDriver.rideDuration = 2.0f;
        int layer = LayerMask.NameToLayer(ProjectileLayerName);
        if (layer >= 0)
            CachedGameObject.layer = layer;
        hitTransforms = new List<Transform>();
    }

    public override void OnDestroy()
    {
        if (shooterEffect != null)
            Destroy(shooterEffect.gameObject);
        EventBus.RemoveListenersOf(this);
    }

    bool ForOwnObject(EventPayload payload)
    {
        return payload.Count > 0 && payload.Is<GameObject>(0) && payload.Get<GameObject>(0) == CachedGameObject;
    }

    void OnLaunch(EventPayload payload)
    {
        if (!ForOwnObject(payload))
            return;
        shooter = payload.Is<GameObject>(1) ? payload.Get<GameObject>(1) : null;
        launchSource = shooter;
        visualSet = payload.Is<ProjectileVisualSet>(2) ? payload.Get<ProjectileVisualSet>(2) : null;
        string launchedKind = payload.Is<string>(3) ? payload.Get<string>(3) : null;
        recycleCallback = payload.Is<Action<GameObject>>(4) ? payload.Get<Action<GameObject>>(4) : null;
        if (heightDriver != null && payload.Is<float>(5))
            heightDriver.fallSpeed = payload.Get<float>(5);
        bool announce = payload.Is<bool>(6) && payload.Get<bool>(6);
        settings = payload.Is<ProjectileSettings>(7) ? payload.Get<ProjectileSettings>(7) : null;
        StartCoroutine(LaunchRoutine(launchedKind, announce));
    }

    void OnEnableRequest(EventPayload payload)
    {
        if (!ForOwnObject(payload))
            return;
        enabled = true;
        if (shooterEffect != null)
            shooterEffect.transform.localPosition = Vector3.zero;
    }

    void OnDisableRequest(EventPayload payload)
    {
        if (!ForOwnObject(payload))
            return;
        enabled = false;
        if (shooterEffect != null)
        {
            shooterEffect.Stop();
            shooterEffect.transform.localPosition = ParkedEffect;
        }
    }

    void OnActivateRequest(EventPayload payload)
    {
        if (payload.Count == 0 || !payload.Is<GameObject>(0))
            return;
        if (heightDriver != null && payload.Is<float>(1))
            heightDriver.fallSpeed = payload.Get<float>(1);
        if (shooterEffect != null)
            shooterEffect.Play();
        EventBus.Broadcast(ProjectileActivated, CachedGameObject, kind, shooter);
    }

    static T CopyInactive<T>(T prefab, Transform parent, Vector3 localPosition) where T : Component
    {
        GameObject source = prefab.gameObject;
        bool wasActive = source.activeSelf;
        source.SetActive(false);
        var copy = (T)Instantiate(prefab);
        source.SetActive(wasActive);
        copy.transform.parent = parent;
        copy.transform.localPosition = localPosition;
        copy.transform.localRotation = Quaternion.identity;
        return copy;
    }

    IEnumerator LaunchRoutine(string launchedKind, bool announce)
    {
        yield return new WaitForEndOfFrame();
        kind = launchedKind;
        GameObject builtModel = null;
        if (visualSet != null && visualSet.ModelPrefab != null)
            builtModel = CopyInactive(visualSet.ModelPrefab.transform, CachedTransform, Vector3.zero).gameObject;
        yield return new WaitForEndOfFrame();
        if (!finished && builtModel != null)
            builtModel.SetActive(true);
        ParticleSystem builtExplosion = null;
        ParticleSystem builtShooterEffect = null;
        if (!RaceServices.IsLowEndDevice && visualSet != null)
        {
            if (visualSet.ExplosionPrefab != null)
            {
                builtExplosion = CopyInactive(visualSet.ExplosionPrefab, CachedTransform, Vector3.zero);
                Transform sub = builtExplosion.transform.Find(SubEffectChildName);
                subEffect = sub != null ? sub.GetComponent<ParticleSystem>() : null;
                yield return new WaitForEndOfFrame();
                builtExplosion.gameObject.SetActive(true);
                yield return new WaitForEndOfFrame();
            }
            if (visualSet.ShooterEffectPrefab != null && shooter != null)
            {
                builtShooterEffect = CopyInactive(visualSet.ShooterEffectPrefab, shooter.transform, ParkedShooterEffect);
                yield return new WaitForEndOfFrame();
                builtShooterEffect.gameObject.SetActive(true);
            }
        }
        if (announce)
            EventBus.Broadcast(ProjectileActivated, CachedGameObject, kind, shooter);
        model = builtModel;
        explosion = builtExplosion;
        shooterEffect = builtShooterEffect;
    }

    // In a two-device race the flight's observer sends its moves to the
    // other device's copy, until the flight's end is announced.
    NetObserver FlightObserver
    {
        get
        {
            NetObserver observer = GetComponent<NetObserver>();
            return observer != null && observer.IsLocal && !observer.DestroySent && observer.Transport != null ? observer : null;
        }
    }

    public float GetLifetime()
    {
        float lifetime = settings != null ? settings.Lifetime : 0f;
        if (shooter != null && shooter.CompareTag(RacerTags.PlayerTag))
            lifetime *= 1f + DefinitionRecord.Instance.GetStatValue(LifetimeStat);
        return lifetime;
    }

    public void Update()
    {
        if (RaceServices.IsPaused || finished)
            return;
        float height = 0f;
        if (heightDriver != null)
        {
            bool landed;
            float surface;
            height = heightDriver.FixedStep(out landed, out surface);
        }
        NetObserver observer = FlightObserver;
        if (observer != null)
            observer.RecordPosition();
        if (follower != null)
        {
            float speed = RaceServices.Session != null ? RaceServices.Session.GetTutorialOrTableValue() : 0f;
            follower.ResetSpeed(speed * (settings != null ? settings.SpeedFactor : 1f));
            distanceTravelled += follower.Advance(CachedTransform.up * height);
        }
        if (observer != null)
            observer.ReportMovement();
        if (kind == RacerKinds.Kind1 && distanceTravelled > maxDistance)
            End(null);
        if (finished)
            return;
        lifetimeLeft -= Time.deltaTime;
        if (lifetimeLeft <= 0f)
        {
            if (subEffect != null)
                subEffect.gameObject.SetActive(false);
            End(null);
        }
    }

    // The drag check, every frame beside the movement.
    public void LateUpdate()
    {
        if (!armed)
            return;
        SelectionController roster = SelectionController.Instance;
        for (int i = 0; roster != null && i < SelectionController.activeCount; ++i)
            TryPull(roster.GetRacerAt(i));
        IRaceSessionService session = RaceServices.Session;
        if (session != null)
            TryPull(session.PlayerObject);
    }

    void TryPull(GameObject racer)
    {
        if (racer == null || racer == shooter)
            return;
        if (Vector3.Distance(racer.transform.position, CachedTransform.position) < pullRadius)
            StartCoroutine(PullRoutine(racer));
    }

    IEnumerator PullRoutine(GameObject racer)
    {
        if (pulledRacers.Contains(racer))
            yield break;
        pulledRacers.Add(racer);
        var racerFollower = RaceServices.FindFollower(racer) as ILanePlacement;
        if (racerFollower != null)
            racerFollower.SetRunning(false);
        Vector3 start = racer.transform.position;
        float left = pullDuration;
        while (left > 0f)
        {
            if (racer == null)
                yield break;
            float t = 1f - left / pullDuration;
            racer.transform.position = Vector3.Lerp(start, CachedTransform.position, t);
            left -= Time.deltaTime;
            yield return new WaitForEndOfFrame();
        }
        if (racer == null)
            yield break;
        if (racerFollower != null && follower != null)
        {
            racerFollower.FollowTrackOf(follower);
            racerFollower.SetRunning(true);
        }
        Collider touched = racer.GetComponent<Collider>();
        if (touched != null)
            OnHit(touched);
        else
            HitObject(racer);
    }

    public void OnTriggerEnter(Collider other)
    {
        if (other == null || !armed)
            return;
        if (heightDriver != null && other.gameObject == heightDriver.gameObject)
            return;
        if (!CanHit(other) || hitTransforms.Contains(other.transform))
            return;
        if (other.CompareTag(RacerTags.OpponentTag) &&
            other.gameObject.layer != LayerOf(ref PlayerLayer, RacerTags.PlayerTag))
            return;
        hitTransforms.Add(other.transform);
        if (other.gameObject == shooter)
            return;
        if (settings != null && settings.EndsOnHit)
            End(other.gameObject);
        OnHit(other);
        if (other.CompareTag(RacerTags.OpponentTag) || other.CompareTag(RacerTags.RivalTag) ||
            other.CompareTag(RacerTags.PlayerTag) || other.CompareTag(ChaseTargetTag))
        {
            EventBus.Broadcast(ProjectileHitTarget, CachedGameObject);
            if (settings != null && settings.ReportsRacerHits &&
                (other.CompareTag(RacerTags.OpponentTag) || other.CompareTag(RacerTags.PlayerTag)))
            {
                SpawnHitEffect();
                EventBus.Broadcast(RaceEvents.LaunchRequest, other.gameObject, settings.LaunchHeight);
            }
        }
        if (other.CompareTag(RacerTags.SensedTag))
        {
            SpawnHitEffect();
            if (settings != null && settings.DeflectsOffObstacles && follower is ILaneFollower)
            {
                var lanes = (ILaneFollower)follower;
                bool toLeft = OrvexEngine.Random.Range(0, 2) != 1;
                if (!lanes.ChangeLane(toLeft))
                    lanes.ChangeLane(!toLeft);
            }
        }
    }

    static readonly Dictionary<string, int> HitGroups = new Dictionary<string, int>
    {
        { RacerTags.OpponentTag, 0 }, { RacerTags.RivalTag, 0 }, { RacerTags.PlayerTag, 0 },
        { RacerTags.SensedTag, 1 }, { ChaseTargetTag, 2 },
    };

    public bool CanHit(Collider other)
    {
        GameObject target = other.gameObject;
        if (target == shooter)
            return false;
        if (shooter != null && other.transform.parent == shooter.transform)
            return false;
        string lower = other.name.ToLowerInvariant();
        if (lower.Contains(RacerTags.NoHitNameMarkA) || lower.Contains(RacerTags.NoHitNameMarkB))
            return false;
        if (CompareTag(RacerTags.PlayerTag) && other.CompareTag(RacerTags.PlayerTag))
            return false;
        string tag = target.tag;
        if (string.IsNullOrEmpty(tag))
            return false;
        return tag == RacerTags.OpponentTag || tag == RacerTags.SensedTag || tag == RacerTags.PlayerTag ||
               tag == ChaseTargetTag;
    }

    public void OnHit(Collider other)
    {
        HitObject(other.gameObject);
    }

    void HitObject(GameObject other)
    {
        int group;
        if (!HitGroups.TryGetValue(other.tag, out group))
            return;
        if (group == 0)
        {
            ApplyHit(other);
        }
        else if (group == 1)
        {
            if (kind == RacerKinds.Kind6 && pulledRacers.Count > 0)
                return;
            if (CompareTag(RacerTags.PlayerTag))
            {
                EventBus.Broadcast(PlayerProjectileHitObstacle, ObstacleToken);
                EventBus.Broadcast(PlayerProjectileHitObstacleKind, kind);
            }
        }
        else
        {
            EventBus.Broadcast(ChaseTargetHit, other);
        }
    }

    public void ApplyHit(GameObject other)
    {
        GameObject victim = other.transform.root.gameObject;
        if (victim == null || victim == shooter || other.layer == LayerOf(ref ImmuneLayer, ProjectileImmuneLayerName))
            return;
        DefinitionRecord stats = DefinitionRecord.Instance;
        float scale = 1f + stats.GetStatValue(StrengthStat);
        var controller = victim.GetComponent<RacerController>();
        var loadout = victim.GetComponent<RacerLoadout>();
        if (controller != null && controller.IsProtected())
            return;
        if (!other.CompareTag(RacerTags.OpponentTag))
            scale = 1f;
        if (other.CompareTag(RacerTags.PlayerTag))
            scale -= stats.GetStatValue(PlayerArmourStat);
        if (loadout != null && loadout.statusF > 0)
            EventBus.Broadcast(ProjectileShieldedHit, victim);
        scale = Mathf.Max(0f, scale);
        if (controller != null)
        {
            var launcher = victim.GetComponent<PowerupLauncher>();
            string victimKind = launcher != null ? launcher.Kind : null;
            int index = RacerKinds.IndexOf(victimKind);
            if (index < 0)
                Debug.LogError("PowerupProjectile: no hit value for the racer kind " + victimKind);
            else if (settings != null && index < settings.HitValues.Count)
                kindHitValue = settings.HitValues[index];
        }
        EventBus.Broadcast(ProjectileHitReport, new ProjectileHit
        {
            Victim = victim,
            Projectile = CachedGameObject,
            Kind = kind,
            KindValue = kindHitValue,
            AmountA = hitAmountA * scale,
            AmountB = hitAmountB * scale,
        });
    }

    public void SpawnHitEffect()
    {
        if (visualSet == null || visualSet.ExplosionPrefab == null || explosion == null)
            return;
        var copy = (ParticleSystem)Instantiate(explosion, CachedTransform.position, Quaternion.identity);
        Transform sub = copy.transform.Find(SubEffectChildName);
        if (sub != null)
            sub.gameObject.SetActive(shooter != null && shooter.CompareTag(RacerTags.PlayerTag) &&
                                     DefinitionRecord.Instance.GetStatValue(HitEffectExtraStat) > 0f);
        copy.Play();
        Destroy(copy.gameObject, copy.duration + 0.1f);
    }

    void Explode()
    {
        if (model != null)
            model.SetActive(false);
        if (explosion != null)
            explosion.Play(true);
    }

    public void End(GameObject other)
    {
        if (kind == RacerKinds.Kind3)
        {
            StartCoroutine(BlastEnding());
            return;
        }
        if (kind == RacerKinds.Kind6 && other != null && !other.CompareTag(RacerTags.SensedTag))
        {
            StartCoroutine(DelayedEnding(other));
            return;
        }
        if (CachedCollider != null)
            CachedCollider.enabled = false;
        if (RacerKinds.IndexOf(kind) >= 0)
            Explode();
        if (follower != null)
            follower.SetRunning(false);
        EventBus.Broadcast(ProjectileEnded, CachedGameObject, kind, launchSource);
        StartCoroutine(AfterEnd());
        finished = true;
        armed = false;
    }

    IEnumerator BlastEnding()
    {
        if (finished)
            yield break;
        var sphere = CachedCollider as SphereCollider;
        if (sphere != null)
            sphere.radius = BlastRadius;
        Explode();
        if (follower != null)
            follower.SetRunning(false);
        EventBus.Broadcast(ProjectileEnded, CachedGameObject, kind, launchSource);
        Destroy(CachedGameObject, AfterEndSeconds);
        finished = true;
        for (int i = 0; i < BlastArmedFrames; ++i)
            yield return new WaitForEndOfFrame();
        armed = false;
    }

    IEnumerator DelayedEnding(GameObject other)
    {
        if (!armed)
            yield break;
        armed = false;
        EventBus.Broadcast(ProjectileEnded, CachedGameObject, kind, launchSource);
        if (other != null && (other.CompareTag(RacerTags.PlayerTag) || other.CompareTag(RacerTags.OpponentTag)))
            yield return new WaitForSeconds(stickDelay);
        Explode();
        Destroy(CachedGameObject, AfterEndSeconds);
        finished = true;
    }

    IEnumerator AfterEnd()
    {
        yield return new WaitForSeconds(AfterEndSeconds);
        hitTransforms = new List<Transform>();
        Action<GameObject> recycle = recycleCallback;
        // A launcher that is gone takes nothing back: the projectile goes too.
        if (recycle == null || IsGone(recycle.Target))
        {
            Destroy(CachedGameObject);
            yield break;
        }
        recycle(CachedGameObject);
        if (model != null)
            model.SetActive(true);
        lifetimeLeft = GetLifetime();
        distanceTravelled = 0f;
        if (CachedCollider != null)
            CachedCollider.enabled = true;
        armed = true;
        finished = false;
    }

    // An engine object that was destroyed.
    static bool IsGone(object owner)
    {
        var engineObject = owner as OrvexEngine.Object;
        return !ReferenceEquals(engineObject, null) && engineObject == null;
    }
}
