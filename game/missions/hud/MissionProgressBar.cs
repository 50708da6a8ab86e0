using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The race HUD strip of the current missions: one segment per mission, each
// filled from the missions' statistic plus what this race added.
public class MissionProgressBar : BaseBehaviour
{
    // The mission logic announces a changed list once completed missions are
    // marked, so the bar shows them reached.
    public const string RaceValueResetEvent = MissionEvents.MissionListChanged;
    // The mission logic announces each change of an active mission's value.
    public const string ProgressChangedEvent = MissionEvents.MissionValueChanged;
    // [int done, int total]
    public const string BonusProgressEvent = "MissionBarBonusProgress";
    public const string BonusCompleteEvent = "MissionBarBonusComplete";
    // [float amount, GameObject racer]
    public const string RaceDistanceEvent = "RaceDistanceAdded";
    public const string ExcludedStatKey = "tutorial_steps";
    public const string DistanceStatKey = "distance";
    public const string SpritePathPrefix = "MissionIcons/";
    public const string CourseSpritePattern = "course_{0}";
    public const string CourseA = "course_a";
    public const string CourseB = "course_b";
    public const string MissionFillSpeedKey = "mission_bar_fill_speed";
    public const string BonusFillSpeedKey = "bonus_bar_fill_speed";
    public const string RevealSequenceA = "reveal";
    public const string RevealSequenceB = "reveal_end";
    public const string FinishSequenceName = "finish";

    public GameObject statGroup;
    public GameObject courseGroup;
    public GameObject singleGroup;
    public GameObject progressMarker;
    public List<MissionBarSegment> segments = new List<MissionBarSegment>();
    public MissionBarSegment bonusSegment = new MissionBarSegment();
    public MissionBarSegment singleSegment = new MissionBarSegment();
    public LocalizedTemplateText statIcon;
    public LocalizedTemplateText singleIcon;
    public ToolkitSprite statSprite;
    public ToolkitSprite courseSprite;
    public ToolkitSprite singleSprite;
    public string statKey;
    public MissionBarSegment pendingReveal;
    public float introFillSpeed = 2.0f;
    public float unitScale = 1f;
    public bool missionsMatched;
    public float raceValue;
    // Read once: a missing setting logs, and the bar must not log every frame.
    float missionFillSpeed = float.NaN;
    float bonusFillSpeed = float.NaN;

    MissionGroupKind FirstKind
    {
        get
        {
            MissionData first = segments.Count > 0 ? segments[0].mission : null;
            return first != null && first.Group != null ? first.Group.Kind : (MissionGroupKind)(-1);
        }
    }

    public override void Awake()
    {
        base.Awake();
        // The toolkit draws in world units, so a bar's world length is its width.
        unitScale = 1f;
        foreach (MissionBarSegment segment in AllSegments())
            if (segment.endMarker != null && segment.bar != null)
                segment.length = segment.endMarker.transform.position.x - segment.bar.transform.position.x;
        MatchMissions();
        if (missionsMatched)
            ApplyKind();
        else
        {
            SetActive(statGroup, false);
            SetActive(courseGroup, false);
        }
        EventBus.AddListener(HintPresenter.HintFocusEvent, this, p => FinishPendingReveal());
        EventBus.AddListener(RaceValueResetEvent, this, p => ResetRaceValue());
        EventBus.AddListener(ProgressChangedEvent, this, p => ResetRaceValue());
        EventBus.AddListener(BonusProgressEvent, this, p => SetBonusFill(p.Get<int>(0), p.Get<int>(1)));
        EventBus.AddListener(BonusCompleteEvent, this, p => OnBonusComplete());
        if (statKey == DistanceStatKey)
            EventBus.AddListener(RaceDistanceEvent, this, OnRaceDistance);
        raceValue = 0f;
    }

    IEnumerable<MissionBarSegment> AllSegments()
    {
        foreach (MissionBarSegment segment in segments)
            yield return segment;
        yield return bonusSegment;
        yield return singleSegment;
    }

    static void SetActive(GameObject target, bool on)
    {
        if (target != null)
            target.SetActive(on);
    }

    static void SetActive(Component target, bool on)
    {
        if (target != null)
            target.gameObject.SetActive(on);
    }

    void MatchMissions()
    {
        int taken = 0;
        if (GeneralMissionManager.Exists)
        {
            foreach (GeneralMissionManager.MissionProgress entry in GeneralMissionManager.Instance.GetActiveProgress())
            {
                if (taken >= segments.Count)
                    break;
                if (entry == null || entry.Mission == null || entry.Mission.StatKey == ExcludedStatKey)
                    continue;
                segments[taken].mission = entry.Mission;
                if (segments[taken].targetLabel != null)
                    segments[taken].targetLabel.Key = entry.Mission.Target.ToString(System.Globalization.CultureInfo.InvariantCulture);
                ++taken;
            }
        }
        missionsMatched = taken == segments.Count;
    }

    void ApplyKind()
    {
        MissionData first = segments.Count > 0 ? segments[0].mission : null;
        switch (FirstKind)
        {
            case (MissionGroupKind)0:
                SetActive(statGroup, true);
                SetActive(courseGroup, false);
                SetActive(singleGroup, false);
                statKey = first.StatKey;
                ShowIcon(first, statIcon, statSprite);
                Refresh();
                break;
            case (MissionGroupKind)1:
                SetActive(statGroup, false);
                SetActive(courseGroup, false);
                SetActive(singleGroup, false);
                ShowCourse();
                break;
            case (MissionGroupKind)2:
                SetActive(statGroup, false);
                SetActive(courseGroup, false);
                SetActive(singleGroup, true);
                statKey = first.StatKey;
                ShowIcon(first, singleIcon, singleSprite);
                Refresh();
                break;
            case (MissionGroupKind)3:
                SetActive(statGroup, false);
                SetActive(courseGroup, false);
                SetActive(singleGroup, false);
                missionsMatched = false;
                break;
        }
    }

    static void ShowIcon(MissionData mission, LocalizedTemplateText icon, ToolkitSprite sprite)
    {
        if (string.IsNullOrEmpty(mission.ExtraText2))
        {
            if (icon != null)
            {
                icon.SetKey(mission.ExtraText);
                icon.gameObject.SetActive(true);
            }
            SetActive(sprite, false);
        }
        else
        {
            if (sprite != null)
            {
                LocalizedSprite.LoadSpriteCollection(sprite, SpritePathPrefix + mission.ExtraText2, true);
                sprite.gameObject.SetActive(true);
            }
            SetActive(icon, false);
        }
    }

    void ShowCourse()
    {
        PlayModeRecord mode = RaceSession.Settings != null ? RaceSession.Settings.playMode : null;
        string id = mode != null ? mode.id : null;
        string spriteName = string.Empty;
        if (id == CourseA)
            spriteName = string.Format(CourseSpritePattern, "a");
        else if (id == CourseB)
            spriteName = string.Format(CourseSpritePattern, "b");
        else
            Debug.LogError("MissionProgressBar: no course picture for play mode " + id);
        if (spriteName.Length > 0 && courseSprite != null)
            courseSprite.SetSprite(spriteName);
    }

    public override void Start()
    {
        base.Start();
        missionFillSpeed = GameConfig.GetFloat(MissionFillSpeedKey);
        bonusFillSpeed = GameConfig.GetFloat(BonusFillSpeedKey);
        StartCoroutine(Intro());
    }

    IEnumerator Intro()
    {
        yield return new WaitForSeconds(0.5f);
        float t = 0f;
        while (t < 1f)
        {
            t = Mathf.Min(1f, t + introFillSpeed * Time.deltaTime);
            Draw(bonusSegment, t);
            yield return new WaitForEndOfFrame();
        }
    }

    void ResetRaceValue()
    {
        raceValue = 0f;
        Refresh();
    }

    void OnRaceDistance(EventPayload payload)
    {
        GameObject racer = payload.Is<GameObject>(1) ? payload.Get<GameObject>(1) : null;
        if (racer == null || !racer.CompareTag(RacerTags.PlayerTag))
            return;
        raceValue += payload.Get<float>(0);
        Refresh();
    }

    void OnBonusComplete()
    {
        if (FirstKind != (MissionGroupKind)1)
            return;
        SetActive(courseGroup, true);
        bonusSegment.targetFill = 1.0f;
    }

    public void SetBonusFill(int done, int total)
    {
        bonusSegment.targetFill = (float)done / total;
    }

    public void PlaceMarker(MissionBarSegment segment, float fill)
    {
        if (progressMarker == null || segment.bar == null)
            return;
        progressMarker.SetActive(true);
        Vector3 p = progressMarker.transform.position;
        progressMarker.transform.position = new Vector3(segment.bar.transform.position.x + segment.length * fill, p.y, p.z);
    }

    void UpdateMarkers(MissionBarSegment segment, int status)
    {
        bool doneShown = segment.doneMarker != null && segment.doneMarker.activeInHierarchy;
        if (status == 1 && !doneShown && !segment.revealed)
        {
            SetActive(segment.reachedMarker, false);
            if (gameObject.activeInHierarchy)
                StartCoroutine(Reveal(segment));
            else
                ShowRevealed(segment);
        }
        else if (status == 2)
        {
            SetActive(segment.reachedMarker, true);
            SetActive(segment.doneMarker, true);
            SetActive(segment.targetLabel, false);
        }
    }

    static double SavedValue(MissionData mission, string key)
    {
        SavedMissionRecord record = GeneralMissionManager.Exists ? GeneralMissionManager.Instance.GetRecord(mission.Id) : null;
        double value;
        return record != null && !string.IsNullOrEmpty(key) && record.Values.TryGetValue(key, out value) ? value : 0.0;
    }

    public void Refresh()
    {
        if (!missionsMatched)
            return;
        if (FirstKind == (MissionGroupKind)2)
        {
            RefreshSingle();
            return;
        }
        foreach (MissionBarSegment segment in segments)
            UpdateMarkers(segment, segment.mission.GetStatus());
        float best = 0f;
        foreach (MissionBarSegment segment in segments)
            if (!string.IsNullOrEmpty(statKey))
                best = Mathf.Max(best, (float)SavedValue(segment.mission, statKey));
        float total = best + raceValue;
        float previous = 0f;
        foreach (MissionBarSegment segment in segments)
        {
            float target = segment.mission.Target;
            segment.targetFill = SegmentFill(total, previous, target);
            previous = target;
        }
    }

    // Full at or past the target; a segment whose previous threshold is not
    // reached gets a negative fill and stays hidden.
    public static float SegmentFill(float total, float previous, float target)
    {
        if (total >= target || target == previous)
            return 1f;
        return (total - previous) / (target - previous);
    }

    void RefreshSingle()
    {
        MissionData first = segments[0].mission;
        UpdateMarkers(singleSegment, first.GetStatus());
        double value = SavedValue(first, statKey);
        if (value < 0)
            value = 0;
        singleSegment.targetFill = Mathf.Min(1f, ((float)value + raceValue) / first.Target);
    }

    IEnumerator Reveal(MissionBarSegment segment)
    {
        segment.revealed = true;
        pendingReveal = segment;
        if (segment.revealSequence != null)
        {
            segment.revealSequence.gameObject.SetActive(true);
            yield return segment.revealSequence.PlayByName(RevealSequenceA, true);
        }
        if (segment.revealEffect != null)
            segment.revealEffect.Play();
        SetActive(segment.reachedMarker, true);
        SetActive(segment.targetLabel, false);
        if (segment.revealSequence != null)
            yield return segment.revealSequence.PlayByName(RevealSequenceB, true);
        if (segment.finishSequence != null)
            yield return segment.finishSequence.PlayByName(FinishSequenceName, true);
        SetActive(segment.doneMarker, true);
        if (segment.revealSequence != null)
            segment.revealSequence.gameObject.SetActive(false);
        if (pendingReveal == segment)
            pendingReveal = null;
    }

    public void FinishPendingReveal()
    {
        MissionBarSegment segment = pendingReveal;
        if (segment == null)
            return;
        ShowRevealed(segment);
        pendingReveal = null;
    }

    // Where the reveal ends; a hidden bar cannot play the reveal itself.
    void ShowRevealed(MissionBarSegment segment)
    {
        segment.revealed = true;
        SetActive(segment.reachedMarker, true);
        SetActive(segment.targetLabel, false);
        SetActive(segment.doneMarker, true);
        if (segment.revealSequence != null)
            segment.revealSequence.gameObject.SetActive(false);
    }

    public void Update()
    {
        float missionSpeed = missionFillSpeed;
        for (int i = 0; i < segments.Count; ++i)
        {
            MissionBarSegment segment = segments[i];
            bool moves = i == 0 || segments[i - 1].shownFill == segments[i - 1].targetFill || segment.shownFill == 0f;
            if (moves)
                Advance(segment, missionSpeed);
        }
        Advance(bonusSegment, bonusFillSpeed);
        Advance(singleSegment, missionSpeed);
    }

    void Advance(MissionBarSegment segment, float speed)
    {
        float step = speed * Time.deltaTime;
        float gap = segment.targetFill - segment.shownFill;
        if (float.IsNaN(step) || Mathf.Abs(gap) <= step)
            segment.shownFill = segment.targetFill;
        else
            segment.shownFill += Mathf.Sign(gap) * step;
        Draw(segment, segment.shownFill);
    }

    void Draw(MissionBarSegment segment, float fill)
    {
        if (segment.bar == null)
            return;
        segment.bar.gameObject.SetActive(fill > 0f);
        segment.bar.SetDimensions(segment.length * fill * unitScale, segment.bar.height);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
