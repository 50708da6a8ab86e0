using System.Collections;
using OrvexEngine;

// The reveal chain of the results screen: every step waits for the
// coroutine it starts, so the rows come one after another.
public partial class RaceResultsScreen
{
    // [int audio channel, float level]
    public const string AudioDuckEvent = "AudioDuck";
    public const int DuckedChannel = 1;
    public const float DuckLevel = 0.25f;
    public const string ResultsShownEvent = "RaceResultsShown";
    public const string RatePromptEvent = "RatePromptRequested";
    // [object, string screen name]
    public const string ScreenShownEvent = "ScreenShown";
    // [game object, string source]
    public const string ProgressEvent = "AnalyticsProgress";
    public const string ResultsSource = "results";
    public static readonly string[] FreeOfferIds = { "free_offer_a", "free_offer_b" };
    public static readonly string[] RowSoundEvents = { "ResultsRowPosition", "ResultsRowCoins", "ResultsRowScore", "ResultsRowBonus" };
    public const string BonusSequence = "special";
    public const float CountSeconds = 1.5f;
    public const float ScoreCountSeconds = 1.0f;
    public const float BonusPause = 0.5f;

    // The ads banner the race hid comes back with the results.
    public IEnumerator RestoreBanner()
    {
        yield return new WaitForEndOfFrame();
        AdPlacementDisplay.Show(GamePauseMenuServices.BannerPlacement);
    }

    // The video takes the banner's place on the screen; the banner comes
    // back over the results once the video has answered and left.
    public IEnumerator RestoreBannerAfterVideo()
    {
        while (doubleRequested || OfferFlows.VideoOnScreen)
            yield return new WaitForEndOfFrame();
        yield return StartCoroutine(RestoreBanner());
    }

    public IEnumerator RevealAll()
    {
        EventBus.Broadcast(AudioDuckEvent, DuckedChannel, DuckLevel);
        yield return StartCoroutine(RevealIntro());
        if (resultRoot != null)
            resultRoot.SetActive(true);
        EventBus.Broadcast(ResultsShownEvent);
        LoadRiderModel();
        yield return StartCoroutine(RevealRowGroupA());
        yield return StartCoroutine(RevealPosition());
        yield return StartCoroutine(RevealCoins());
        yield return StartCoroutine(RevealScore());
        yield return StartCoroutine(RevealBonuses());
        coinCount = StartCoroutine(CountCoinReward());
        yield return coinCount;
        bool regular = Services != null && Services.RaceCount > 2;
        if (regular)
        {
            EventBus.Broadcast(RatePromptEvent);
            yield return (finalRow ?? new ResultRow()).PlayIn(false);
        }
        (buttonsRow ?? new ResultRow()).PlayIn(false);
        if (regular)
            yield return StartCoroutine(Services.RevealExtras());
        EventBus.Broadcast(ScreenShownEvent, null, ScreenName);
        CheckFreeOffer();
    }

    public IEnumerator RevealIntro()
    {
        yield return StartCoroutine(RevealContentReward());
        yield return StartCoroutine(ShowRecordPopup());
        yield return StartCoroutine(RevealRowGroupB());
    }

    public IEnumerator RevealContentReward()
    {
        if (Services != null)
            yield return StartCoroutine(Services.RevealContentReward());
    }

    public IEnumerator ShowRecordPopup()
    {
        if (newRecord && Services != null)
            yield return StartCoroutine(Services.ShowRecord(Services.RaceScore));
    }

    public IEnumerator RevealRowGroupA()
    {
        yield return StartCoroutine(PlayGroup(rowGroupA));
    }

    public IEnumerator RevealRowGroupB()
    {
        yield return StartCoroutine(PlayGroup(rowGroupB));
    }

    IEnumerator PlayGroup(ResultRow[] rows)
    {
        Coroutine last = null;
        foreach (ResultRow row in rows)
            if (row != null)
                last = row.PlayIn(true);
        yield return last;
    }

    // A place counts from the field's last place to the player's, never
    // through places no racer had (0) or worse than the player's.
    public IEnumerator RevealPosition()
    {
        int position = Services != null ? Services.Position : 0;
        int last = Services != null ? Mathf.Max(Services.FieldSize, position) : 0;
        yield return RevealRow(positionRow, RowSoundEvents[0], position, CountSeconds, last);
    }

    public IEnumerator RevealCoins()
    {
        yield return RevealRow(coinsRow, RowSoundEvents[1], Services != null ? Services.Coins : 0, CountSeconds);
    }

    public IEnumerator RevealScore()
    {
        yield return RevealRow(scoreRow, RowSoundEvents[2], Services != null ? Services.RaceScore : 0, ScoreCountSeconds);
    }

    public IEnumerator RevealBonuses()
    {
        float first = Services != null ? Services.FirstBonus : 0f;
        float second = Services != null ? Services.SecondBonus : 0f;
        ResultRow head = RowAt(bonusRows, 0);
        ResultRow last = RowAt(bonusRows, 1);
        yield return RevealRow(head, RowSoundEvents[3], Mathf.RoundToInt(first * 100f), ScoreCountSeconds);
        // The pause parts two shown halves; a missing half leaves nothing to part.
        if (head.Placed && last.Placed)
            yield return new WaitForSeconds(BonusPause);
        yield return RevealRow(last, RowSoundEvents[3], Mathf.RoundToInt(second * 100f), ScoreCountSeconds);
        if (last.player != null)
            yield return last.player.PlayByName(BonusSequence, false);
    }

    // The coin reward counted up in the second group's first row.
    public IEnumerator CountCoinReward()
    {
        ResultRow row = RowAt(rowGroupB, 0);
        if (!row.Placed)
            yield break;
        int reward = Services != null ? Services.CoinReward : 0;
        yield return StartCoroutine(CountUp(row.text, 0, reward, CountSeconds));
    }

    // A row the scene left out reveals nothing and takes no time.
    static ResultRow RowAt(ResultRow[] rows, int index)
    {
        ResultRow row = rows != null && index < rows.Length ? rows[index] : null;
        return row ?? new ResultRow();
    }

    Coroutine RevealRow(ResultRow row, string soundEvent, int value, float duration, int start = 0)
    {
        return StartCoroutine(RevealRowRoutine(row, soundEvent, value, duration, start));
    }

    IEnumerator RevealRowRoutine(ResultRow row, string soundEvent, int value, float duration, int start)
    {
        if (row == null || !row.Placed)
            yield break;
        yield return row.PlayIn(false);
        EventBus.Broadcast(soundEvent);
        row.Clear();
        yield return StartCoroutine(CountUp(row.text, start, value, duration));
    }

    public static IEnumerator CountUp(LocalizedTextMesh text, int start, int target, float duration)
    {
        float elapsed = 0f;
        while (elapsed < duration)
        {
            if (text != null)
                text.Key = PlayerNumbers.Whole(Mathf.RoundToInt(Mathf.Lerp(start, target, elapsed / duration)));
            elapsed += Time.deltaTime;
            yield return new WaitForEndOfFrame();
        }
        if (text != null)
            text.Key = PlayerNumbers.Whole(target);
    }

    public IEnumerator RunThirdButton(UIItem button)
    {
        if (Services != null)
            yield return StartCoroutine(Services.PrepareSelection());
        ContinueAfterResults();
    }

    public void ContinueAfterResults()
    {
        if (modelParent != null)
            modelParent.gameObject.SetActive(false);
        if (SaveManager.Data.IsSelectedItemUnlocked(0))
        {
            if (Services != null)
                Services.ContinueToNextScene();
            return;
        }
        Debug.LogError("RaceResultsScreen: the selected rider is not unlocked");
        if (PopupManager.Instance != null)
            PopupManager.Instance.Show(new RiderChoicePopupRequest(SaveManager.Data.GetSelectedItemId(0), null));
    }

    void CheckFreeOffer()
    {
        if (Services == null)
            return;
        foreach (string id in FreeOfferIds)
        {
            if (Services.HasActiveOffer(id))
            {
                EventBus.Broadcast(ProgressEvent, continueButton != null ? continueButton.gameObject : null, ResultsSource);
                return;
            }
        }
    }
}
