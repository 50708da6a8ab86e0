using System.Collections.Generic;
using OrvexEngine;

// Turns race events into score points. Every award goes through AddScore,
// which applies the double flag and the player's multiplier.
public class ScoreKeeper : SingletonBehaviour<ScoreKeeper>
{
    // [float points awarded, float racer score]
    public const string ScoreEvent = "ScoreAdded";
    // [string award name, optional int points]
    public const string NamedAwardEvent = "ScoreAward";
    public const string SecondRaceEvent = "ScoreRaceTick";
    // [GameObject touched]
    public const string TouchedEventA = "ScoreTouchedA";
    public const string TouchedEventB = "ScoreTouchedB";
    // [CountedAmount]
    public const string CountedItemEvent = "ScoreCountedItem";
    public const string DoubleOnEvent = "DoubleScoreOn";
    public const string DoubleOffEvent = "DoubleScoreOff";

    // The five award names.
    public const string AwardTaggedC = "award_tagged";
    public const string AwardGate = "award_gate";
    public const string AwardB = "award_b";
    public const string AwardPayload = "award_points";
    public const string AwardStat = "award_stat";

    public const string TagA = "ScoreTagA";
    public const string TagB = "ScoreTagB";
    // While a tutorial runs awards count only when this configuration flag is 1.
    public const string TutorialScoreKey = "tutorial_score";

    const int AwardStatIndex = 23;
    const int MultiplierStat = 25;
    const float ShortPeriod = 1.0f;
    const float LongPeriod = 60.0f;

    public int distancePoints = 5;
    public int distanceStep = 5;
    public int gatePoints;
    public int namedPointsB;
    public int namedPointsC;
    public int unitPoints;
    public int taggedPointsA;
    public int taggedPointsB;
    public int stagePoints;
    public int lastPayloadPoints;
    public float score;
    public float shortTimer;
    public float longTimer;
    public int collectedUnits;
    public float distanceAccumulator;
    public bool doubleScore;

    public int Score
    {
        get { return (int)score; }
    }

    public override void Awake()
    {
        base.Awake();
        if (!ReferenceEquals(Instance, this))
            return;
        EventBus.AddListener(NamedAwardEvent, this, OnNamedAward);
        EventBus.AddListener(SecondRaceEvent, this, p => { });
        EventBus.AddListener(TouchedEventA, this, p => OnTouched(p, TagA, taggedPointsA));
        EventBus.AddListener(CountedItemEvent, this, OnCountedItem);
        EventBus.AddListener(RaceSession.RaceStarted, this, p => RestartTimers());
        EventBus.AddListener(RaceSession.StageSetupEvent, this, p => AddScore(stagePoints));
        EventBus.AddListener(TouchedEventB, this, p => OnTouched(p, TagB, taggedPointsB));
        EventBus.AddListener(DoubleOnEvent, this, p => doubleScore = true);
        EventBus.AddListener(DoubleOffEvent, this, p => doubleScore = false);
        EventBus.AddListener(RaceEvents.DistanceTravelled, this, OnDistance);
        score = 0f;
        RestartTimers();
    }

    public override void OnDestroy()
    {
        base.OnDestroy();
        EventBus.RemoveListenersOf(this);
    }

    public int GetMultiplier()
    {
        return doubleScore ? 2 : 1;
    }

    public void AddScore(int points)
    {
        if (Tutorial.IsRunning() && !TutorialAwardsCount())
            return;
        double m = (double)SaveManager.Data.multiplier + DefinitionRecord.Instance.GetStatValue(MultiplierStat);
        float x = (float)((double)points * GetMultiplier() * m);
        score += x;
        EventBus.Broadcast(ScoreEvent, x, PlayerRacerScore());
    }

    static bool TutorialAwardsCount()
    {
        IGameConfig config = FoundationServices.Config;
        int value;
        return config != null && config.TryGetInt(TutorialScoreKey, out value, 0) && value != 0;
    }

    // The score the HUD shows beside the award: the race's distance.
    static float PlayerRacerScore()
    {
        return RaceSession.PlayerRacer != null ? RaceState.distanceStat : 0f;
    }

    public void Update()
    {
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        if (session == null || !session.racing || RaceSession.isPausedGlobal)
            return;
        float dt = Time.deltaTime;
        shortTimer -= dt;
        if (shortTimer <= 0f)
            shortTimer = ShortPeriod;
        longTimer -= dt;
        if (longTimer <= 0f)
            longTimer = LongPeriod;
    }

    void RestartTimers()
    {
        shortTimer = ShortPeriod;
        longTimer = LongPeriod;
    }

    void OnNamedAward(EventPayload payload)
    {
        if (!payload.Is<string>(0))
            return;
        switch (payload.Get<string>(0))
        {
            case AwardTaggedC: AddScore(namedPointsC); break;
            case AwardGate: AddScore(gatePoints); break;
            case AwardB: AddScore(namedPointsB); break;
            case AwardPayload:
                lastPayloadPoints = payload.Is<int>(1) ? payload.Get<int>(1) : 0;
                AddScore(lastPayloadPoints);
                break;
            case AwardStat: AddScore((int)DefinitionRecord.Instance.GetStatValue(AwardStatIndex)); break;
        }
    }

    void OnTouched(EventPayload payload, string tag, int points)
    {
        GameObject touched = payload.Is<GameObject>(0) ? payload.Get<GameObject>(0) : null;
        if (touched != null && touched.CompareTag(tag))
            AddScore(points);
    }

    void OnCountedItem(EventPayload payload)
    {
        if (!payload.Is<CountedAmount>(0))
            return;
        float amount = payload.Get<CountedAmount>(0).amount;
        collectedUnits += (int)amount;
        AddScore((int)(amount * unitPoints));
    }

    void OnDistance(EventPayload payload)
    {
        if (!payload.Is<float>(0))
            return;
        distanceAccumulator += payload.Get<float>(0);
        while (distanceStep > 0 && distanceAccumulator >= distanceStep)
        {
            AddScore(distancePoints);
            distanceAccumulator -= distanceStep;
        }
    }
}
