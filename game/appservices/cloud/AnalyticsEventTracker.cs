using System;
using System.Collections.Generic;
using OrvexEngine;

// Turns the game's own events into analytics events for both analytics
// services. While sending is off the events wait in a queue, in order.
public class AnalyticsEventTracker : SingletonBehaviour<AnalyticsEventTracker>
{
    public const string SendingOffEvent = "AnalyticsOff";
    public const string SendingOnEvent = "AnalyticsOn";
    // The race session's own event, and the ones the store broadcasts.
    public const string RaceEvent = RaceSession.AfterRaceEvent;
    public const string PurchaseMadeEvent = "PurchaseMade";
    public const string PurchaseFailedEvent = "PurchaseFailed";
    // The tutorial event's analytics name while no tutorial runs, and during one.
    public const string TutorialDoneName = "tutorial_complete";
    public const string TutorialStepName = "tutorial_step";
    public const string NoArgumentValue = "none";

    // The cloud analytics, then the second service; a test puts stand-ins here.
    public static IAnalyticsService[] Services = { new CloudAnalyticsService(), new SecondAnalyticsService() };
    public static AnalyticsParameters Parameters = new AnalyticsParameters();

    // Game event, analytics event, parameter groups in order.
    sealed class Tracked
    {
        public string gameEvent, analyticsEvent;
        public Action<Dictionary<string, string>, EventPayload>[] groups;
    }

    readonly List<QueuedAnalyticsEvent> pending = new List<QueuedAnalyticsEvent>();
    bool sendingEnabled = true;

    public List<QueuedAnalyticsEvent> PendingEvents { get { return pending; } }
    public bool IsSendingEnabled { get { return sendingEnabled; } }

    public override void Awake()
    {
        base.Awake();
        if (ReferenceEquals(Instance, this))
            RegisterHandlers();
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    static Tracked T(string gameEvent, string analyticsEvent, params Action<Dictionary<string, string>, EventPayload>[] groups)
    {
        return new Tracked { gameEvent = gameEvent, analyticsEvent = analyticsEvent, groups = groups };
    }

    static Action<Dictionary<string, string>, EventPayload> G(Action<Dictionary<string, string>> group)
    {
        return (map, payload) => group(map);
    }

    static Action<Dictionary<string, string>, EventPayload> Text(string key, int index)
    {
        return (map, payload) =>
        {
            if (index >= payload.Count || payload.Get<object>(index) == null)
                throw new ArgumentException("no argument " + index + " for " + key);
            map[key] = payload.Get<object>(index).ToString();
        };
    }

    IEnumerable<Tracked> TrackedEvents()
    {
        AnalyticsParameters p = Parameters;
        var common = G(p.AddCommon);
        var player = G(p.AddPlayer);
        var progress = G(p.AddProgress);
        var saveTotals = G(p.AddSaveTotals);
        var runNames = G(p.AddRunNames);
        yield return T(RaceEvent, "race_end", common, G(p.AddRunFlags), player, G(p.AddSelectedItem), progress);
        yield return T("RaceRestarted", "race_restart", common, progress, player, G(p.AddEmptyPair));
        yield return T("RunSummary", "run_summary", common, progress, G(p.AddRunSummary), runNames, player);
        yield return T("ItemBought", "item_bought", common, player, Text("item", 0));
        yield return T("ScreenOpened", "screen_opened", common, Text("screen", 0));
        yield return T("ItemUpgraded", "item_upgraded", common, player, Text("item", 0));
        yield return T("RunAbandoned", "run_abandoned", common, runNames, player);
        yield return T(Loader.LoadedEventName, "game_loaded", common, saveTotals, player);
        yield return T("CurrencySpent", "currency_spent", common, Text("item", 0), Text("amount", 1));
        yield return T("MissionDone", "mission_done", common, player, Text("mission", 0));
        yield return T(FacebookFlow.ShareSucceededEvent, "social_shared", common, player);
        yield return T(PlayerSaveData.RankChangedEvent, "level_reached", common, player, Text("previous_level", 0),
                       Text("level", 1));
        yield return T(PurchaseMadeEvent, "purchase_made", common, player, Text("product", 0), Text("store", 1),
                       Text("quantity", 2), Text("price", 3), Text("reference_price", 4), G(p.AddPurchaseContext));
        yield return T(PurchaseFailedEvent, "purchase_failed", common, player, Text("product", 0), Text("store", 1),
                       Text("quantity", 2), Text("price", 3), Text("reference_price", 4));
        yield return T("TutorialStep", null, common, G(p.AddTutorial), player);
        yield return T("RatePrompted", "rate_prompted", common, player);
        yield return T("RewardClaimed", "reward_claimed", common, saveTotals,
                       (map, payload) => map["reward"] = payload.Count > 0 ? payload.Get<object>(0).ToString() : NoArgumentValue);
        yield return T(OwnableCatalog.GiftShownEvent, "gift_opened", common, saveTotals);
        yield return T("FriendInvited", "friend_invited", common, saveTotals);
    }

    // Every tracked event, then the two sending switches, with the tracker
    // as owner.
    public void RegisterHandlers()
    {
        foreach (Tracked tracked in TrackedEvents())
        {
            Tracked t = tracked;
            EventBus.AddListener(t.gameEvent, this, payload => Track(t, payload));
        }
        EventBus.AddListener(SendingOffEvent, this, payload => SetSendingEnabled(false));
        EventBus.AddListener(SendingOnEvent, this, payload => SetSendingEnabled(true));
    }

    void Track(Tracked tracked, EventPayload payload)
    {
        var parameters = new Dictionary<string, string>();
        try
        {
            foreach (var group in tracked.groups)
                group(parameters, payload);
        }
        catch (Exception e)
        {
            // An event without the arguments its parameters need is not logged.
            Debug.LogWarning("Analytics: " + tracked.gameEvent + " not logged: " + e.Message);
            return;
        }
        string name = tracked.analyticsEvent;
        if (name == null)
            name = Parameters.TutorialStage() == Tutorial.FinalStage ? TutorialDoneName : TutorialStepName;
        LogEvent(name, parameters);
    }

    public void LogEvent(string name, Dictionary<string, string> parameters)
    {
        if (sendingEnabled)
            SendEvent(name, parameters);
        else
            pending.Add(new QueuedAnalyticsEvent(name, parameters));
    }

    public void SendEvent(string name, Dictionary<string, string> parameters)
    {
        foreach (IAnalyticsService service in Services)
            service.LogEvent(name, parameters);
    }

    public void SetSendingEnabled(bool enabled)
    {
        if (enabled == sendingEnabled)
            return;
        sendingEnabled = enabled;
        if (!enabled)
            return;
        var queued = new List<QueuedAnalyticsEvent>(pending);
        pending.Clear();
        foreach (QueuedAnalyticsEvent e in queued)
            SendEvent(e.name, e.parameters);
    }
}
