using System.Collections;
using OrvexEngine;

// The timed ways out of a race: the end sequences after their delays, the
// content reward granted and its model presented before the race is left,
// and the small hide timer.
public partial class RaceSession
{
    // Broadcast (no arguments) by the flows that leave a race.
    public const string RaceLeavingEvent = "RaceLeaving";
    // A screen cover finished fading (no arguments).
    public const string FadeFinishedEvent = ScreenFader.FadeFinishedEvent;
    // Asks the race overlay to cover the screen (one float: the fade seconds);
    // it answers with FadeFinishedEvent.
    public const string CoverRequestEvent = RaceOverlayScreen.CoverRequestEvent;
    public const string EndReasonText = "race_end";
    // Lets a content reward that was claimed before be granted again.
    public const string RepeatRewardKey = "reward_repeat";
    public const float EndDelaySeconds = 3.0f;
    public const float ReasonEndDelaySeconds = 4.0f;
    public const float HideDelaySeconds = 2.0f;
    public static readonly Vector3 RewardModelPosition = new Vector3(0f, 0f, 10f);
    // Ask for the end sequences (no arguments); each handler first announces
    // the end it starts (no arguments).
    public const string EndRequestEvent = "RaceEndRequested";
    public const string EndWithReasonRequestEvent = "RaceEndWithReasonRequested";
    public const string EndingEvent = "RaceEnding";
    public const string EndingWithReasonEvent = "RaceEndingWithReason";

    // The economy's reward model loader: (item id, callback with the prefab
    // or null); tests replace it.
    public static System.Action<string, System.Action<GameObject>> LoadRewardModel = BundlePrefabLoader.StartLoadPrefabByParts;

    // True while a content reward is being presented.
    public bool rewardRunning;
    // Cleared when the end sequence with a reason begins.
    public bool secondEndFlag = true;

    void OnEndRequested()
    {
        EventBus.Broadcast(EndingEvent);
        StartCoroutine(EndSequence());
    }

    void OnEndWithReasonRequested()
    {
        EventBus.Broadcast(EndingWithReasonEvent);
        StartCoroutine(EndSequenceWithReason());
    }

    public IEnumerator EndSequence()
    {
        yield return new WaitForSeconds(EndDelaySeconds);
        EventBus.Broadcast(RaceLeavingEvent);
        yield return StartCoroutine(AwardContentReward());
        EndRace(string.Empty);
    }

    public IEnumerator EndSequenceWithReason()
    {
        secondEndFlag = false;
        yield return new WaitForSeconds(ReasonEndDelaySeconds);
        EventBus.Broadcast(RaceLeavingEvent);
        RaceState.resultKey = EndReasonText;
        while (PodiumAwaitsPeer || PodiumLogic.IsShowing)
            yield return null;
        ContentCatalog catalog = ContentCatalog.Instance;
        ContentDefinition definition = catalog.TryGetDefinition(RaceState.currentContentId);
        if (definition != null && catalog.GetCompletedObjectiveCount(definition) > 0)
            yield return StartCoroutine(AwardContentReward());
        EndRace(EndReasonText);
    }

    // After a knock-out the player did not continue from there is no podium
    // to wait for: the content's reward when an objective was met, then the
    // results at once.
    public IEnumerator EndAfterKnockOut()
    {
        EventBus.Broadcast(RaceLeavingEvent);
        ContentCatalog catalog = ContentCatalog.Instance;
        ContentDefinition definition = catalog.TryGetDefinition(RaceState.currentContentId);
        if (definition != null && catalog.GetCompletedObjectiveCount(definition) > 0)
            yield return StartCoroutine(AwardContentReward());
        EndRace(string.Empty);
    }

    // Grants the current content's reward item once (again only when the
    // configuration allows repeats) and waits while its model is presented.
    public IEnumerator AwardContentReward()
    {
        rewardRunning = false;
        ContentDefinition definition = ContentCatalog.Instance.TryGetDefinition(RaceState.currentContentId);
        if (definition == null)
            yield break;
        string itemId = definition.RewardId;
        PlayerSaveData data = SaveManager.Data;
        if (!string.IsNullOrEmpty(itemId) && data != null && (!data.claimedIds.Contains(itemId) || RepeatsAllowed()))
        {
            data.claimedIds.Add(itemId);
            rewardRunning = true;
            LoadRewardModel(itemId, OnRewardModelLoaded);
        }
        while (rewardRunning)
            yield return new WaitForEndOfFrame();
    }

    static bool RepeatsAllowed()
    {
        bool repeat;
        GameConfig.TryGetBool(RepeatRewardKey, out repeat, false);
        return repeat;
    }

    public void OnRewardModelLoaded(GameObject prefab)
    {
        if (prefab == null)
            rewardRunning = false;
        else
            StartCoroutine(ShowRewardModel(prefab));
    }

    public IEnumerator ShowRewardModel(GameObject prefab)
    {
        var model = Object.Instantiate(prefab) as GameObject;
        RewardPresenter presenter = model != null ? model.GetComponent<RewardPresenter>() : null;
        if (presenter == null)
        {
            // Nothing to present: the award must not wait forever.
            Debug.LogError("RaceSession: the reward model " + prefab.name + " has no presenter");
            if (model != null)
                Object.Destroy(model);
            rewardRunning = false;
            yield break;
        }
        presenter.transform.localPosition = RewardModelPosition;
        if (presenter.sequencePlayer != null)
            yield return presenter.sequencePlayer.PlayAllFrom(0);
        presenter.gameObject.SetActive(false);
        Object.DestroyImmediate(presenter);
        rewardRunning = false;
    }

    // The seconds after the race's start before its content's hint shows.
    public const string ContentHintDelayKey = "content_hint_delay";
    public static System.Func<float> ContentHintDelay = () =>
    {
        float seconds;
        GameConfig.TryGetFloat(ContentHintDelayKey, out seconds, 0f);
        return seconds;
    };

    // The current content's hint a moment into the race: nothing without a
    // content definition, a hint id, a positive delay or a known hint.
    public IEnumerator PlayContentHint()
    {
        ContentDefinition definition = SaveManager.Data != null ? ContentCatalog.Instance.GetCurrentDefinition() : null;
        if (definition == null || string.IsNullOrEmpty(definition.HintId))
            yield break;
        float delay = ContentHintDelay();
        HintManager hints = SingletonBehaviour<HintManager>.Exists ? SingletonBehaviour<HintManager>.Instance : null;
        HintRecord hint = hints != null ? hints.FindHint(definition.HintId) : null;
        if (!(delay > 0f) || hint == null)
            yield break;
        yield return new WaitForSeconds(delay);
        if (hints != null)
            hints.ShowHint(hint);
    }

    public static IEnumerator HideAfterDelay(GameObject target)
    {
        yield return new WaitForSeconds(HideDelaySeconds);
        if (target != null)
            target.SetActive(false);
    }
}
