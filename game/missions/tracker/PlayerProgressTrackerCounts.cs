using OrvexEngine;

// The tracker's table-driven handlers: one game event, one statistic. Each
// row is registered once the tables have loaded.
public sealed partial class PlayerProgressTracker
{
    public const string KindStateA = "state_a";
    public const string KindStateB = "state_b";
    public const string KindStateC = "state_c";
    public const string KindPickup = "pickup";
    public const string SharedCountC = "shared_count_c";
    public const string SharedCountD = "shared_count_d";
    // Announced for each mission trigger ridden through, with its item and without.
    public const string MissionTriggerStat = "mission_trigger";

    // Event -> statistic counted once for the player's racer at 0.
    static readonly string[,] PlayerCounts =
    {
        { ProgressEvents.RacerEventA, "racer_event_a" },
        { ProgressEvents.RacerEventB, "racer_event_b" },
        { ProgressEvents.RunSummary, "run_summaries" },
        { ProgressEvents.RacerEventC1, "racer_event_c" },
        { ProgressEvents.RacerEventC2, "racer_event_c" },
        { ProgressEvents.RacerEventD1, "racer_event_d" },
        { ProgressEvents.RacerEventD2, "racer_event_d" },
        { ProgressEvents.TrackEventA, "track_event_a" },
        { ProgressEvents.TrackEventB, "track_event_b" },
        { RaceSession.RunStepEvent, RaceSession.RunStepEvent },
        { ProgressEvents.EventF, "event_f" },
        { ProgressEvents.RacerEventG, "racer_event_g" },
        { ProgressEvents.TrackEventC, SharedCountD },
    };

    // Event -> kind of CountKindA for the racer at 0.
    static readonly string[,] KindCounts =
    {
        { ProgressEvents.KindEventA, KindStateC },
        { ProgressEvents.KindEventB, KindStateA },
        { ProgressEvents.KindEventC, KindPickup },
        { ProgressEvents.KindEventD, "kind_d" },
        { ProgressEvents.KindEventE, "kind_e" },
        { ProgressEvents.KindEventF, "kind_f" },
    };

    // Event -> statistic stored and announced unqualified.
    static readonly string[,] GlobalCounts =
    {
        { ProgressEvents.ScreenEventA, ProgressEvents.ScreenEventA },
        { ProgressEvents.SocialEvent, "social_events" },
        { ProgressEvents.GlobalEventA, SharedCountC },
        { ProgressEvents.GlobalEventB, SharedCountC },
        { ProgressEvents.RacerEventJ1, "racer_event_j" },
        { ProgressEvents.RacerEventJ2, "racer_event_j" },
        { ProgressEvents.RacerEventJ3, "racer_event_j" },
    };

    // Events announced once, unqualified, under their own name.
    static readonly string[] Announced =
    {
        ProgressEvents.SinglePlay, ProgressEvents.AnnounceEventB, ProgressEvents.ScreenEventB,
        ProgressEvents.ScreenEventC, ProgressEvents.AnnounceEventC,
    };

    // Events announced with the text at 1 as qualifier only.
    static readonly string[] NamedAnnounced =
    {
        ProgressEvents.NamedEventA, ProgressEvents.NamedEventB, ProgressEvents.NamedEventC, ProgressEvents.NamedEventD,
    };

    void RegisterCountHandlers()
    {
        for (int i = 0; i < PlayerCounts.GetLength(0); ++i)
        {
            string stat = PlayerCounts[i, 1];
            EventBus.AddListener(PlayerCounts[i, 0], this, p => AddStatForPlayer(RacerAt(p, 0), stat, 1f, string.Empty));
        }
        EventBus.AddListener(ProgressEvents.RacerEventH, this,
                             p => AddStatForPlayer(RacerAt(p, 0), "racer_event_h", p.Get<float>(1), string.Empty));
        for (int i = 0; i < KindCounts.GetLength(0); ++i)
        {
            string kind = KindCounts[i, 1];
            EventBus.AddListener(KindCounts[i, 0], this, p => CountKindA(RacerAt(p, 0), kind));
        }
        EventBus.AddListener(ProgressEvents.KindEventG, this, p => CountKindB(RacerAt(p, 0), "kind_g"));
        EventBus.AddListener(ProgressEvents.KindEventH, this, p => CountKindA(ComponentObjectAt(p, 0), "kind_h"));
        EventBus.AddListener(ProgressEvents.KindEventI, this, p => CountKindA(ComponentObjectAt(p, 0), "kind_i"));
        EventBus.AddListener(ProgressEvents.KindEventJ, this, OnKindEventJ);
        EventBus.AddListener(ProgressEvents.PickupEventA, this, p =>
        {
            GameObject racer = RacerAt(p, 0);
            AddStatForPlayer(racer, "pickups_a", 1f, string.Empty);
            CountKindA(racer, "pickup_a");
        });
        EventBus.AddListener(ProgressEvents.PickupEventB, this, p => { });
        for (int i = 0; i < GlobalCounts.GetLength(0); ++i)
        {
            string stat = GlobalCounts[i, 1];
            EventBus.AddListener(GlobalCounts[i, 0], this, p => CountGlobal(stat, string.Empty));
        }
        EventBus.AddListener(ProgressEvents.RacerEventK, this, p =>
        {
            RaceSession session = SingletonBehaviour<RaceSession>.Instance;
            if (session != null)
                session.counterC = true;
            CountGlobal("racer_event_k", string.Empty);
        });
        EventBus.AddListener(ProgressEvents.RaceCharacterAlt, this,
                             p => CountQualified(ProgressEvents.RaceCharacterAlt, 1f, TextAt(p, 1)));
        EventBus.AddListener(ProgressEvents.RaceCharacter, this, OnRaceCharacter);
        foreach (string name in Announced)
        {
            string stat = name;
            EventBus.AddListener(name, this, p => Announce(stat, 1f, string.Empty));
        }
        foreach (string name in NamedAnnounced)
        {
            string stat = name;
            EventBus.AddListener(name, this, p => Announce(stat, 1f, TextAt(p, 1)));
        }
        EventBus.AddListener(ProgressEvents.AudioEvent, this, p =>
        {
            Announce(RaceSession.RunStepEvent, 1f, string.Empty);
            Announce("audio_events", 1f, string.Empty);
        });
        EventBus.AddListener(ProgressEvents.MissionTriggerEntered, this, p =>
        {
            Announce(MissionTriggerStat, 1f, TextAt(p, 0));
            Announce(MissionTriggerStat, 1f, string.Empty);
        });
        // The contact mission's objective, which the gated track objects look for.
        EventBus.AddListener(ProgressEvents.ContactCueA, this,
                             p => Announce(MissionGatedObject.ContactMissionObjective, 1f, string.Empty));
        EventBus.AddListener(ProgressEvents.PlayerComponentEvent, this, p =>
        {
            GameObject owner = ComponentObjectAt(p, 0);
            if (owner != null && owner.CompareTag(PlayerTag) && p.Is<bool>(1) && p.Get<bool>(1))
                Announce("player_component_events", 1f, string.Empty);
        });
        EventBus.AddListener(ProgressEvents.ScreenEventD, this, p =>
        {
            Announce(ProgressEvents.ScreenEventD, 1f, string.Empty);
            Announce(ProgressEvents.ScreenEventD, 1f, TextAt(p, 1));
        });
        EventBus.AddListener(ProgressEvents.ItemVariantUnlocked, this, p =>
        {
            SaveManager.AddToStat("variants_unlocked", 1f);
            Announce("variants_unlocked", 1f, string.Empty);
            Announce("variants_unlocked", 1f, TextAt(p, 0));
        });
    }

    void OnKindEventJ(EventPayload p)
    {
        GameObject racer = RacerAt(p, 0);
        if (racer != null && racer.CompareTag(PlayerTag))
            CountKindA(racer, "kind_j");
    }

    void OnRaceCharacter(EventPayload p)
    {
        CountQualified(ProgressEvents.RaceCharacter, 1f, TextAt(p, 1));
        RaceSession session = SingletonBehaviour<RaceSession>.Instance;
        if (session != null && !session.counterC)
            CountGlobal("race_character_clean", string.Empty);
    }

    static void Announce(string key, float amount, string qualifier)
    {
        EventBus.Broadcast(MissionEvents.StatChanged, key, amount, qualifier ?? string.Empty);
    }

    static GameObject RacerAt(EventPayload p, int index)
    {
        return p.Get<GameObject>(index);
    }

    static GameObject ComponentObjectAt(EventPayload p, int index)
    {
        Component component = p.Get<Component>(index);
        return component != null ? component.gameObject : null;
    }

    // A text argument; a missing or null one reads as empty.
    static string TextAt(EventPayload p, int index)
    {
        return p.Is<string>(index) ? p.Get<string>(index) : string.Empty;
    }
}
