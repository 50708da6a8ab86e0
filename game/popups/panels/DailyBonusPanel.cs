using System;
using System.Collections;
using OrvexEngine;

// The daily bonus: claiming plays the reward's two claim sequences, shows
// the claimed picture and accepts the panel two seconds later. The free
// claim also records when it was taken and adds the configured amount to
// the wallet; its button offers it once a calendar day.
public class DailyBonusPanel : MenuPanel
{
    public const string ClaimSequence = "claim";
    public const string SecondClaimSequence = "claim_done";
    public const string ClaimedKey = "daily_bonus_claimed";
    // Its {0} is the day's amount.
    public const string OfferKey = "daily_bonus_offer";
    // [float, float]
    public const string ClaimEffectEvent = "DailyBonusClaimEffect";
    public const string AmountConfigKey = "daily_bonus_amount";

    public SequencePlayer rewardPlayer;
    public GameObject claimObject;
    public LocalizedTemplateText claimImage;
    // Hidden as the claim starts.
    public GameObject[] hiddenOnClaim = new GameObject[3];
    // Takes the free claim; hidden once today's is taken.
    public MenuButton claimButton;

    // Once a calendar day.
    public static bool IsDue(DateTime now)
    {
        return SaveManager.Data.freeBonusClaimTime.Date < now.Date;
    }

    public override void Awake()
    {
        base.Awake();
        bool due = IsDue(GameClock.Now());
        if (claimImage != null)
        {
            claimImage.SetKey(due ? OfferKey : ClaimedKey);
            int amount;
            GameConfig.TryGetInt(AmountConfigKey, out amount, 0);
            claimImage.AddReplacement(LocalizedTemplateText.ValuePlaceholder, LocalizedTemplateText.FormatNumber(amount));
        }
        if (claimButton != null)
        {
            claimButton.gameObject.SetActive(due);
            claimButton.onFire += b => OnClaimPressed();
        }
    }

    // A second press, or one after the day's claim, takes nothing.
    public void OnClaimPressed()
    {
        if (!IsDue(GameClock.Now()))
            return;
        SetShown(claimButton, false);
        ClaimFree();
    }

    public void Claim()
    {
        foreach (GameObject part in hiddenOnClaim)
            SetShown(part, false);
        StartCoroutine(PlayClaim());
        SaveManager.Save();
    }

    // An amount missing from the configuration adds nothing.
    public void ClaimFree()
    {
        SaveManager.Data.freeBonusClaimTime = GameClock.Now();
        int amount;
        if (GameConfig.TryGetInt(AmountConfigKey, out amount, 0))
            CurrencyWallet.Add(amount);
        else
            Debug.LogError("DailyBonusPanel: no amount under " + AmountConfigKey);
        SaveManager.Save();
        StartCoroutine(PlayClaim());
    }

    public IEnumerator PlayClaim()
    {
        if (rewardPlayer != null)
        {
            rewardPlayer.gameObject.SetActive(true);
            yield return rewardPlayer.PlayByName(ClaimSequence, false);
        }
        SetShown(claimObject, false);
        if (claimImage != null)
            claimImage.SetKey(ClaimedKey);
        EventBus.Broadcast(ClaimEffectEvent, 0.3f, 0.5f);
        if (rewardPlayer != null)
            yield return rewardPlayer.PlayByName(SecondClaimSequence, false);
        yield return new WaitForSeconds(2.0f);
        Close(new EventPayload(new object[] { AcceptResult }));
    }

    public override void Close(EventPayload result)
    {
        CloseAcceptingOnly(result);
    }
}
