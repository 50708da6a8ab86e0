using System.Collections;
using OrvexEngine;

// The daily bonus: claiming plays the reward's two claim sequences, shows
// the claimed picture and accepts the panel two seconds later. The free
// claim also records when it was taken and adds the configured amount to
// the wallet.
public class DailyBonusPanel : MenuPanel
{
    public const string ClaimSequence = "claim";
    public const string SecondClaimSequence = "claim_done";
    public const string ClaimedKey = "daily_bonus_claimed";
    // [float, float]
    public const string ClaimEffectEvent = "DailyBonusClaimEffect";
    public const string AmountConfigKey = "daily_bonus_amount";

    public SequencePlayer rewardPlayer;
    public GameObject claimObject;
    public LocalizedTemplateText claimImage;
    // Hidden as the claim starts.
    public GameObject[] hiddenOnClaim = new GameObject[3];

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
