using System;
using System.Collections;
using OrvexEngine;
using Random = OrvexEngine.Random;

// How a racer meets what is on the track: obstacles, props, projectiles,
// other racers and damage events. Each ends avoided (jumping or ducking),
// smashed through (protected), slowed (multiplayer), bumped, spun out or hit.
public partial class RacerController
{
    public const string ObstacleJumped = "ObstacleJumped";
    public const string ObstacleDucked = "ObstacleDucked";
    public const string RacerCrashed = "RacerCrashed";
    public const string ObstacleHitBy = "ObstacleHitBy";
    public const string ObstacleCrash = "ObstacleCrash";
    public const string ObstacleSmashed = "ObstacleSmashed";
    public const string ObstacleSmashedAt = "ObstacleSmashedAt";
    public const string ObstacleContactHit = "ObstacleContactHit";
    public const string DamageAllRacers = "DamageAllRacers";
    public const string KnockbackSource = "KnockbackSource";
    public const string RacerBumped = PowerupBox.RacerBumped;
    public const string SmashText = "smash";
    // Above this height over the lane, with no surface under it, a racer
    // passes over a jumpable obstacle.
    public const float PassOverHeight = 1.0f;
    public const int KnockbackStat = 8;
    public const float HitLaunchHeight = 2.0f;
    public const float HitLaunchDuration = 1.0f;
    public const string CollectableTaken = "CollectableTaken";
    public const string CollectableCounted = "CollectableCounted";
    public const int CountedCollectableProtection = 5;

    // The projectile kinds, in the order their reactions are looked up.
    static readonly string[] ProjectileKindTable =
    {
        "RacerKind1", "RacerKind5", "RacerKind3", "RacerKind6", "RacerKind2", "RacerKind7", "RacerKind4",
    };

    public float slowDownDuration = 1.5f;
    public float slowDownPercent = 90.0f;
    public GameObject hitEffectA;
    public GameObject hitEffectB;
    public GameObject hitEffectC;
    public GameObject lastHitSource;

    void RegisterHitListeners()
    {
        EventBus.AddListener(TrackInteractable.ObstacleHitEvent, this, OnObstacleHit);
        EventBus.AddListener(TrackInteractable.PropTouchedEvent, this, OnPropTouched);
        EventBus.AddListener(BreakableObstacle.ObstacleNearMiss, this, OnObstacleNearMiss);
        EventBus.AddListener(DamageAllRacers, this, OnDamageAll);
        EventBus.AddListener(ObstacleCrash, this, OnObstacleCrash);
        EventBus.AddListener(ObstacleContactHit, this, OnObstacleContactHit);
        EventBus.AddListener(PowerupProjectile.ProjectileShieldedHit, this, OnShieldedHit);
        EventBus.AddListener(RacerBumped, this, OnBumped);
        EventBus.AddListener(PowerupProjectile.ProjectileHitReport, this, OnProjectileHit);
        EventBus.AddListener(CollectableTaken, this, OnCollectableTaken);
    }

    static bool InMultiplayer
    {
        get { return MultiplayerState.Mode != MultiplayerMode.None; }
    }

    bool TutorialBlocksHit()
    {
        return Tutorial.Active && Tutorial.IsRunning();
    }

    public void OnObstacleHit(EventPayload payload)
    {
        if (!Targets(payload))
            return;
        bool jumpable = payload.Is<bool>(1) && payload.Get<bool>(1);
        bool duckable = payload.Is<bool>(2) && payload.Get<bool>(2);
        Collider obstacle = payload.Is<Collider>(4) ? payload.Get<Collider>(4) : null;
        string name = payload.Is<string>(6) ? payload.Get<string>(6) : string.Empty;
        if (jumpable)
        {
            if (jumping)
            {
                EventBus.Broadcast(ObstacleJumped, CachedGameObject, name);
                return;
            }
            SurfaceZoneTracker tracker = ZoneTracker;
            if ((tracker != null && tracker.HasSurfaces()) || rideHeight < PassOverHeight)
            {
                HitObstacle(obstacle, name);
                return;
            }
        }
        if (duckable)
        {
            if (ducking)
                EventBus.Broadcast(ObstacleDucked, CachedGameObject, name);
            else
                HitObstacle(obstacle, name);
            return;
        }
        if (!jumpable)
            HitObstacle(obstacle, name);
    }

    public void OnObstacleNearMiss(EventPayload payload)
    {
        if (!Targets(payload))
            return;
        bool jumpable = payload.Is<bool>(1) && payload.Get<bool>(1);
        bool duckable = payload.Is<bool>(2) && payload.Get<bool>(2);
        bool avoided = (jumpable && jumping) || (duckable && ducking);
        if (!avoided)
            EventBus.Broadcast(RacerCrashed, CachedGameObject);
    }

    static BreakableObstacle ObstacleOf(Collider obstacle)
    {
        return obstacle != null ? obstacle.GetComponent<BreakableObstacle>() : null;
    }

    void SmashObstacle(Collider obstacle)
    {
        BreakableObstacle breakable = ObstacleOf(obstacle);
        if (breakable != null)
            breakable.Smash(CachedTransform.forward, 0);
    }

    public void HitObstacle(Collider obstacle, string name)
    {
        GameObject self = CachedGameObject;
        Transform obstacleTransform = obstacle != null ? obstacle.transform : null;
        if (IsProtected())
        {
            if (auraActive || blinking)
                EventBus.Broadcast(PowerupProjectile.PlayerProjectileHitObstacle, SmashText);
            EventBus.Broadcast(ObstacleSmashed, self, obstacleTransform, name);
            EventBus.Broadcast(ObstacleSmashedAt, self, obstacleTransform);
            SmashObstacle(obstacle);
            return;
        }
        if (!collisionsEnabled)
        {
            SmashObstacle(obstacle);
            return;
        }
        if (TutorialBlocksHit())
        {
            if (IsPlayer)
                Tutorial.RestartStep();
            return;
        }
        if (InMultiplayer)
        {
            StartCoroutine(SlowDownRoutine());
            return;
        }
        EventBus.Broadcast(RacerCrashed, self);
        EventBus.Broadcast(ObstacleHitBy, obstacle);
        EventBus.Broadcast(ObstacleCrash, self, obstacle != null ? obstacle.gameObject : null);
        EventBus.Broadcast(ObstacleSmashed, self, obstacleTransform, name);
        if (stats != null && stats.health < 0)
            return;
        BreakableObstacle breakable = ObstacleOf(obstacle);
        if (breakable != null && breakable.gameObject.activeInHierarchy)
            breakable.Smash(CachedTransform.forward, 0);
    }

    public void OnPropTouched(EventPayload payload)
    {
        if (!Targets(payload))
            return;
        TouchProp(payload.Get<Collider>(1), payload.Get<KnockableProp>(2));
    }

    public void TouchProp(Collider prop, KnockableProp knockable)
    {
        SurfaceZoneTracker tracker = ZoneTracker;
        ILaneFollower lane = Follower;
        if ((tracker != null && tracker.HasSurfaces()) ||
            (prop != null && lane != null && Equals(lane.CurrentSegment, prop.gameObject)))
            return;
        GameObject self = CachedGameObject;
        Transform propTransform = prop != null ? prop.transform : null;
        string propName = prop != null ? prop.name : string.Empty;
        if (IsProtected())
        {
            EventBus.Broadcast(ObstacleSmashed, self, propTransform, propName);
            EventBus.Broadcast(ObstacleSmashedAt, self, propTransform);
            Knock(knockable);
            return;
        }
        if (!collisionsEnabled)
        {
            Knock(knockable);
            return;
        }
        if (TutorialBlocksHit())
        {
            if (IsPlayer)
                Tutorial.RestartStep();
            return;
        }
        if (propTransform != null && propTransform.parent != null)
            propTransform.parent.gameObject.SetActive(false);
        if (knockable != null)
            knockable.DisableParentMover();
        if (InMultiplayer)
        {
            StartCoroutine(SlowDownRoutine());
            return;
        }
        EventBus.Broadcast(ObstacleContactHit, self);
        EventBus.Broadcast(ObstacleSmashed, self, propTransform, propName);
        if (stats == null || stats.health >= 0)
            Knock(knockable);
    }

    void Knock(KnockableProp knockable)
    {
        if (knockable != null)
            knockable.Knock(CachedTransform.forward);
    }

    IEnumerator SlowDownRoutine()
    {
        ILaneFollower lane = Follower;
        IRaceSessionService session = RaceServices.Session;
        if (lane == null || session == null)
            yield break;
        speedLocked = true;
        lane.SetSpeed(session.GetTutorialOrTableValue() * slowDownPercent / 100f, false);
        yield return new WaitForSeconds(slowDownDuration);
        if (RaceServices.Session != null)
            lane.SetSpeed(RaceServices.Session.GetTutorialOrTableValue(), false);
        speedLocked = false;
    }

    void OnDamageAll(EventPayload payload)
    {
        if (!IsProtected())
            TakeDamage(1, null);
    }

    void OnObstacleContactHit(EventPayload payload)
    {
        if (Targets(payload) && !IsProtected())
            TakeDamage(1, null);
    }

    void OnShieldedHit(EventPayload payload)
    {
        if (Targets(payload) && !IsProtected())
            TakeDamage(1, null);
    }

    void OnObstacleCrash(EventPayload payload)
    {
        if (Targets(payload) && !IsProtected())
            TakeDamage(1, payload.Is<GameObject>(1) ? payload.Get<GameObject>(1) : null);
    }

    public void SetLastHitSource(GameObject source)
    {
        lastHitSource = source;
    }

    // Resets the follower's speed at once, unlocked.
    void ResetFollowerSpeed(float speed)
    {
        var placement = Follower as ILanePlacement;
        if (placement != null)
            placement.ResetSpeed(speed);
        else if (Follower != null)
            Follower.SetSpeed(speed, false);
    }

    public void OnProjectileHit(EventPayload payload)
    {
        if (!payload.Is<PowerupProjectile.ProjectileHit>(0))
            return;
        PowerupProjectile.ProjectileHit report = payload.Get<PowerupProjectile.ProjectileHit>(0);
        GameObject self = CachedGameObject;
        if (report.Victim != self)
            return;
        var shield = shieldEffect as IRacerEffect;
        if (shield != null && shield.IsRunning)
        {
            shield.Deactivate();
            return;
        }
        Collider own = CachedCollider;
        EventBus.Broadcast(RacerBumped, own != null ? own.gameObject : self);
        float s = report.KindValue * (1f + DefinitionStat(KnockbackStat));
        if (s > 0f)
        {
            var knockback = Follower as IKnockbackFollower;
            if (knockback != null)
                knockback.Knockback = s;
            ResetFollowerSpeed(0f);
            EventBus.Broadcast(KnockbackSource, report.Projectile);
        }
        if (!CompareTag(RacerTags.PlayerTag))
            StartLaunch(HitLaunchHeight, HitLaunchDuration);
        animationDriver.PlayHurt(true);
        int kind = System.Array.IndexOf(ProjectileKindTable, report.Kind);
        if (kind == 1)
            Bounce();
        else if (kind == 3)
            PersistentCoroutineHost.Get().StartCoroutine(SpinOutRoutine(report.AmountA, report.AmountB));
        PlayHitEffect(report.Projectile);
    }

    void PlayHitEffect(GameObject source)
    {
        var projectile = source != null ? source.GetComponent<PowerupProjectile>() : null;
        ProjectileSettings settings = projectile != null ? projectile.settings : null;
        if (settings == null)
            return;
        GameObject effect = settings.HitEffectType == 1 ? hitEffectA :
                            settings.HitEffectType == 2 ? hitEffectB :
                            settings.HitEffectType == 3 ? hitEffectC : null;
        if (effect != null)
            StartCoroutine(HitEffectRoutine(effect, settings.HitEffectTime));
    }

    IEnumerator HitEffectRoutine(GameObject effect, float seconds)
    {
        effect.SetActive(true);
        var particles = effect.GetComponent<ParticleSystem>();
        if (particles != null)
            PlayLooping(particles);
        float left = seconds;
        while (left > 0f && RaceServices.SessionExists)
        {
            yield return new WaitForFixedUpdate();
            if (!RaceServices.IsPaused)
                left -= Time.fixedDeltaTime;
        }
        if (effect != null)
            effect.SetActive(false);
    }

    static void PlayLooping(ParticleSystem particles)
    {
        particles.loop = true;
        particles.Play();
    }

    public IEnumerator SpinOutRoutine(float spinTime, float recoverTime)
    {
        if (mountSpinning)
            yield break;
        canChangeLane = false;
        canJump = false;
        canAct = false;
        mountSpinning = true;
        var angles = new Vector3(Random.Range(-25f, 25f), Random.Range(-12.5f, 12.5f), Random.Range(-25f, 25f));
        Transform mount = MountObject != null ? MountObject.transform : null;
        float left = spinTime;
        while (left > 0f && this != null)
        {
            float t = 1f - left / spinTime;
            if (mount != null)
                mount.Rotate(Mathf.Lerp(angles.x, 0f, t), Mathf.Lerp(angles.y, 0f, t), Mathf.Lerp(angles.z, 0f, t));
            left -= Time.deltaTime;
            yield return null;
        }
        if (this == null)
            yield break;
        ResetFollowerSpeed(OpponentTuning.Instance.bumpSpeed);
        if (mount != null)
        {
            Quaternion from = mount.rotation;
            SurfaceZoneTracker tracker = ZoneTracker;
            Vector3 push = tracker != null ? tracker.GetPushVector() : Vector3.zero;
            Quaternion to = Quaternion.LookRotation(CachedTransform.forward + push, Vector3.up);
            left = recoverTime;
            while (left > 0f && mount != null)
            {
                mount.rotation = Quaternion.Lerp(from, to, 1f - left / recoverTime);
                left -= Time.deltaTime;
                yield return null;
            }
        }
        if (this == null)
            yield break;
        canChangeLane = true;
        canJump = true;
        canAct = true;
        mountSpinning = false;
    }

    public void OnRacerContact(Collider other)
    {
        RacerController o = other != null ? other.GetComponent<RacerController>() : null;
        if (o == null)
            return;
        bool ownShield = EffectRunning(shieldEffect);
        bool otherShield = EffectRunning(o.shieldEffect);
        if (ownShield && otherShield)
        {
            ((IRacerEffect)shieldEffect).Deactivate();
            ((IRacerEffect)o.shieldEffect).Deactivate();
        }
        else if (otherShield)
            EventBus.Broadcast(RacerBumped, CachedGameObject);
        else if (ownShield)
            EventBus.Broadcast(RacerBumped, o.gameObject);
        else if (auraActive && o.auraActive)
        {
            DeactivateAura();
            o.DeactivateAura();
        }
        else if (auraActive)
            EventBus.Broadcast(RacerBumped, o.gameObject);
        else if (o.auraActive)
            EventBus.Broadcast(RacerBumped, CachedGameObject);
    }

    public void OnCollectableTaken(EventPayload payload)
    {
        if (!IsPlayer || !payload.Is<string>(0))
            return;
        string item = payload.Get<string>(0);
        if (CollectableServices.IsListed == null || !CollectableServices.IsListed(item))
            return;
        if (CollectableServices.IsExcluded != null && CollectableServices.IsExcluded(item))
            return;
        RaceContentRules content = PowerupServices.CurrentContent;
        if (content == null || content.kind == 3 || content.kind == 4 || content.kind == 5 ||
            Tutorial.IsRunning() || !content.countFlag)
            return;
        EventBus.Broadcast(CollectableCounted, CachedGameObject);
        int n = CollectableServices.CollectedCount != null ? CollectableServices.CollectedCount() : 0;
        float[] table = CollectableServices.ProtectionByCount;
        if (n >= 1 && table != null && n <= table.Length)
            StartInvulnerability(CountedCollectableProtection, table[n - 1]);
    }

    void OnBumped(EventPayload payload)
    {
        if (!Targets(payload) || !CachedGameObject.activeInHierarchy)
            return;
        animationDriver.PlayHurt(true);
        ResetFollowerSpeed(OpponentTuning.Instance.bumpSpeed);
        if (auraActive)
            DeactivateAura();
    }
}

