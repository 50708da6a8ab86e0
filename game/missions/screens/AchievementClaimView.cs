using System.Collections;
using OrvexEngine;

// A completed achievement with a claim button; claiming swaps in the
// claimed view and tells the achievement manager.
public class AchievementClaimView : AchievementStateView
{
    // No payload: the badge counts one less.
    public const string ClaimedCountEvent = "AchievementClaimedCountEvent";
    public const string ClaimSequenceName = "claim";

    public LocalizedTemplateText nameText;
    public TextLabel descriptionLabel;
    public ToolkitSprite statIcon;
    public TextLabel rewardLabel;
    public UIItem claimButton;
    public GameObject claimedObject;
    public SequencePlayer claimSequence;
    public string achievementId;
    bool claiming;

    public void Setup(string id)
    {
        achievementId = id;
        AchievementData a = AchievementManager.FindAchievement(id);
        if (a == null)
            return;
        if (nameText != null)
            nameText.SetKey(a.Name);
        SetText(descriptionLabel, DescribedTarget(a));
        SetText(rewardLabel, PlayerNumbers.Whole(a.Reward != null ? a.Reward.CounterAmount : 0));
        ShowStatSprite(statIcon, a);
    }

    public override void Start()
    {
        base.Start();
        if (claimButton != null)
            claimButton.onClick += clicked => Claim();
    }

    // A second tap while the claim runs, or on a claimed achievement, does nothing.
    public void Claim()
    {
        if (claiming)
            return;
        claiming = true;
        StartCoroutine(ClaimRoutine());
    }

    IEnumerator ClaimRoutine()
    {
        if (claimSequence != null)
            claimSequence.PlayByName(ClaimSequenceName, true);
        yield return new WaitForSeconds(0.2f);
        EventBus.Broadcast(ClaimedCountEvent);
        if (claimedObject != null)
            claimedObject.SetActive(true);
        gameObject.SetActive(false);
        AchievementDoneView done = claimedObject != null ? claimedObject.GetComponent<AchievementDoneView>() : null;
        if (done != null)
            done.Setup(achievementId);
        if (AchievementManager.Exists && SaveManager.Data.completedAchievementIds.Contains(achievementId))
            AchievementManager.Instance.ClaimAchievement(achievementId);
    }
}
