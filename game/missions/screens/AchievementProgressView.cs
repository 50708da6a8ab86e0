using OrvexEngine;

// An open achievement: its progress text and bar, details to expand.
public class AchievementProgressView : AchievementStateView
{
    // No payload: the list lays its slots out again.
    public const string LayoutChangedEvent = "AchievementLayoutChangedEvent";

    public LocalizedTemplateText nameText;
    public TextLabel descriptionLabel;
    public TextLabel progressLabel;
    public ToolkitSprite statIcon;
    public TextLabel rewardLabel;
    public SlicedSprite bar;
    public string achievementId;
    public GameObject detailsObject;
    public UIItem toggleButton;
    public ToggleVisual toggleVisual;
    public float expandedHeight;
    public float barFullWidth;
    public float barBorder;
    public bool expanded;

    public override float GetHeight()
    {
        return expanded ? expandedHeight : collapsedHeight;
    }

    public void Setup(string id)
    {
        achievementId = id;
        AchievementData a = AchievementManager.FindAchievement(id);
        if (a == null)
            return;
        if (nameText != null)
            nameText.SetKey(a.Name);
        double value = 0;
        SavedMissionRecord record = AchievementManager.Exists ? AchievementManager.Instance.GetRecord(id) : null;
        if (record != null && a.StatKey != null)
            record.Values.TryGetValue(a.StatKey, out value);
        if (value > a.Target)
            value = a.Target;
        if (progressLabel != null)
            progressLabel.Text = a.Target == 1.0f ? string.Empty
                : string.Format(ProgressFormat, PlayerNumbers.Whole(System.Math.Round(value)),
                                PlayerNumbers.Decimal(a.Target));
        float fraction = value < a.Target ? (float)(value % a.Target) / a.Target : 1.0f;
        if (bar != null)
        {
            fraction = Mathf.Min(fraction, 1f);
            float width = 2 * barBorder + (barFullWidth - 2 * barBorder) * fraction;
            bar.gameObject.SetActive(fraction > 0.01f);
            bar.SetDimensions(width, bar.height);
        }
        SetText(descriptionLabel, DescribedTarget(a));
        int reward = a.Reward != null ? a.Reward.CounterAmount : 0;
        if (rewardLabel != null)
        {
            if (reward != 0)
                rewardLabel.Text = PlayerNumbers.Whole(reward);
            else
                rewardLabel.gameObject.SetActive(false);
        }
        if (statIcon != null)
        {
            if (reward == 0)
                statIcon.gameObject.SetActive(false);
            else
                ShowStatSprite(statIcon, a);
        }
        expanded = false;
        if (toggleButton != null)
            toggleButton.onClick += clicked => Toggle();
    }

    public void Toggle()
    {
        expanded = !expanded;
        if (detailsObject != null)
            detailsObject.SetActive(expanded);
        if (toggleVisual != null)
            toggleVisual.IsOn = expanded;
        EventBus.Broadcast(LayoutChangedEvent);
    }
}
