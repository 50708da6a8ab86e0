using System;
using System.Collections;
using OrvexEngine;

// Prepares a race scene as it wakes: a default loadout, lightmaps held until
// the tile set is in place, and the scene's start-up events: the selected
// item applied, the coin and effect resources prepared, the loadout checked
// and the start-up routines run.
public class RaceSceneStarter : SingletonBehaviour<RaceSceneStarter>
{
    public const string ItemAppliedEvent = "SelectedItemApplied";
    public const string LoadoutEventA = "LoadoutChanged";
    public const string LoadoutEventB = "LoadoutRestored";
    public const string ContinueEvent = "RaceContinued";
    public const string StartEvent = StartGate.RacersReleased;
    public const string EndEvent = "RaceSceneEnded";
    public const string RacePreparedEvent = "RacePrepared";
    public const string CoinResourcePath = "Track/Coin";
    public const string EffectGroupA = "race_effects";
    public const string EffectGroupB = "pickup_effects";

    // The bodies of the scene's timed routines; the game coroutines provide them.
    public static Func<RaceSceneStarter, IEnumerator> OpeningBody;
    public static Func<RaceSceneStarter, IEnumerator> PrepareBody;
    public static Func<RaceSceneStarter, IEnumerator> ContinueBody;
    // The selected counted item's effect on the race. The game data has no
    // apply of its own: an item's tile set, music and bonus flag are read by
    // the level loader, the race audio and the missions themselves.
    public static Action<CountedItem> ApplyItem;
    // The loadout check of a selection name, refreshing the race's counts
    // when the flag is 1.
    public static readonly Action<string, int> DefaultCheckLoadout = (name, refresh) =>
    {
        bool valid = LoadoutCheck.CheckForRace(name, refresh != 0);
        Debug.Log("RaceSceneStarter: the loadout for " + name + (valid ? " is checked" : " lacks a selection"));
    };
    public static Action<string, int> CheckLoadout = DefaultCheckLoadout;
    // The effect pool's named groups: cleared, then one prepared again.
    public static Action<string> ClearEffectGroup;
    public static Action<string> PrepareEffectGroup;

    public int counterA;
    public int counterB;
    public int valueC;
    public float fadeTime = 0.5f;
    public bool startReceived;
    public bool endReceived;
    public CountedItem appliedItem;

    public int ValueC
    {
        get { return valueC; }
    }

    public void SetCounterA(int value)
    {
        counterA = value;
    }

    public void SetCounterB(int value)
    {
        counterB = value;
    }

    public override void Awake()
    {
        base.Awake();
        if (RaceSession.Settings != null && RaceSession.Settings.loadout == null)
            RaceSession.Settings.loadout = new LoadoutRecord();
        Run(OpeningBody);
        EventBus.AddListener(ItemAppliedEvent, this, p => OnItemApplied());
        EventBus.AddListener(LoadoutEventA, this, p => OnLoadoutEvent());
        EventBus.AddListener(LoadoutEventB, this, p => OnLoadoutEvent());
        EventBus.AddListener(ContinueEvent, this, p =>
        {
            startReceived = false;
            Run(ContinueBody);
        });
        EventBus.AddListener(StartEvent, this, p =>
        {
            startReceived = true;
            // A session's player numbers are fixed from the start on.
            if (MultiplayerState.Mode != MultiplayerMode.None)
                MultiplayerState.RaceStarted = true;
        });
        EventBus.AddListener(EndEvent, this, p => endReceived = true);
        TilesetTransitionManager.SetHoldLightmaps(true);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    void OnItemApplied()
    {
        appliedItem = CountedItemCatalog.TryGetItem(SaveManager.Data.GetSelectionNameOrDefault());
        if (appliedItem != null && ApplyItem != null)
            ApplyItem(appliedItem);
        PrepareRace();
    }

    void OnLoadoutEvent()
    {
        if (CheckLoadout != null)
            CheckLoadout(SaveManager.Data.GetSelectionNameOrDefault(), 1);
    }

    public void PrepareRace()
    {
        AbstractCoinSpawner.LoadCoinPrefab(CoinResourcePath);
        EventBus.Broadcast(RacePreparedEvent);
        if (ClearEffectGroup != null)
        {
            ClearEffectGroup(EffectGroupA);
            ClearEffectGroup(EffectGroupB);
        }
        if (PrepareEffectGroup != null)
            PrepareEffectGroup(EffectGroupB);
        Run(PrepareBody);
    }

    void Run(Func<RaceSceneStarter, IEnumerator> body)
    {
        if (body != null)
            StartCoroutine(body(this));
    }
}
