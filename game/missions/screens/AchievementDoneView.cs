using OrvexEngine;

// A claimed achievement.
public class AchievementDoneView : AchievementStateView
{
    public const string DoneSprite = "achievement_done";

    public LocalizedTemplateText nameText;
    public TextLabel descriptionLabel;
    public TextLabel rewardLabel;
    public ToolkitSprite statIcon;
    public ToolkitSprite doneIcon;
    public TextLabel firstLabel;
    public TextLabel secondLabel;
    public string achievementId;
    public Color doneColor = Color.grey;

    public void Setup(string id)
    {
        achievementId = id;
        AchievementData a = AchievementManager.FindAchievement(id);
        if (a == null)
            return;
        SetText(descriptionLabel, DescribedTarget(a));
        if (firstLabel != null)
            firstLabel.Color = doneColor;
        if (secondLabel != null)
            secondLabel.Color = doneColor;
        if (nameText != null)
        {
            if (nameText.TextMesh != null)
                nameText.TextMesh.color = doneColor;
            nameText.SetKey(a.Name);
        }
        SetText(rewardLabel, PlayerNumbers.Whole(a.Reward != null ? a.Reward.CounterAmount : 0));
        if (doneIcon != null)
            doneIcon.SetSprite(DoneSprite);
        ShowStatSprite(statIcon, a);
    }
}
