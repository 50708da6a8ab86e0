using OrvexEngine;

// A larger card per mission: title, description, remaining count, done
// state and reward stars; missions newly completed in a race are highlighted.
public partial class MissionCard : BaseBehaviour
{
    public const string DoneSprite = "mission_done";
    public const string OpenSprite = "mission_open";

    public LocalizedTextMesh titleLabel;
    public LocalizedTemplateText descriptionText;
    public LocalizedTextMesh remainingLabel;
    public TwoStateDisplay doneDisplay;
    public Component[] rewardStars = new Component[0];
    public ToolkitSprite statusIcon;
    public LocalizedTextMesh skipPriceLabel;
    public MissionSkipButton skipButton;
    public Color doneColor = Color.green;
    public Color openColor = Color.white;
    public Color highlightColor = Color.yellow;
    // The entry of the last Bind; null before one or for none.
    public GeneralMissionManager.MissionProgress boundEntry;

    public void Setup(GeneralMissionManager.MissionProgress entry)
    {
        GeneralMissionManager manager = GeneralMissionManager.Instance;
        MissionData m = entry.Mission;
        float f = entry.Fraction;
        SavedMissionRecord record = manager != null ? manager.GetRecord(m.Id) : null;
        bool newlyReady = manager != null && manager.NewReadyIds().Contains(m.Id);
        bool finished = manager != null && manager.IsFinishedId(m.Id);
        bool highlight = RaceSession.racePhase == 4 && newlyReady && !finished;
        if (SaveManager.Data.finishedMissionIds.Contains(m.Id))
        {
            f = 1.0f;
            finished = true;
        }
        string target = LocalizedTemplateText.FormatNumber(m.Target);
        if (titleLabel != null)
        {
            if (string.IsNullOrEmpty(m.Details))
            {
                if (titleLabel.transform.parent != null)
                    titleLabel.transform.parent.gameObject.SetActive(false);
            }
            else
            {
                titleLabel.Key = MissionTexts.WithPairs(m.Details, LocalizedTemplateText.ValuePlaceholder, target,
                                                        MissionTexts.SecondPlaceholder, m.Qualifier);
            }
        }
        if (descriptionText != null)
        {
            descriptionText.SetKey(m.Name);
            descriptionText.AddReplacement(LocalizedTemplateText.ValuePlaceholder, target);
            if (!string.IsNullOrEmpty(m.Icon))
                descriptionText.AddReplacement(MissionTexts.SecondPlaceholder, MissionTexts.Localize(m.Icon));
        }
        bool skipped = record != null && record.Skipped;
        if (remainingLabel != null && m.Target > 1.0f && !finished)
        {
            if (skipped)
                remainingLabel.Key = string.Empty;
            else if (highlight)
                remainingLabel.Key = MissionTexts.Localize(MissionTexts.HighlightKey);
            else
                remainingLabel.Key = MissionTexts.WithPairs(MissionTexts.RemainingKey, LocalizedTemplateText.ValuePlaceholder,
                                                            LocalizedTemplateText.FormatNumber(MissionTexts.Remaining(m.Target, f)));
            if (remainingLabel.TextMesh != null)
                remainingLabel.TextMesh.color = f >= 1.0f || skipped ? doneColor : highlight ? highlightColor : openColor;
        }
        SetDone(finished);
        Cost skipCost = PriceCatalogue.Instance.GetDifficultyCost(m.Difficulty);
        if (skipCost != null && skipPriceLabel != null)
            skipPriceLabel.Key = MissionTexts.SkipPriceText(skipCost);
        int stars = m.Reward != null ? m.Reward.ProgressPoints : 0;
        for (int i = 0; i < stars && i < rewardStars.Length; ++i)
            if (rewardStars[i] != null)
                rewardStars[i].gameObject.SetActive(true);
        if (skipButton != null)
            skipButton.Bind(entry);
    }

    // A card without a mission hides its texts, icon and state objects.
    public void Bind(GeneralMissionManager.MissionProgress entry)
    {
        boundEntry = entry;
        bool shown = entry != null && entry.Mission != null;
        foreach (Component display in new Component[] { titleLabel, descriptionText, remainingLabel, statusIcon })
            if (display != null)
                display.gameObject.SetActive(shown);
        ShowState(entry);
        if (shown)
            Setup(entry);
    }

    public void SetDone(bool done)
    {
        if (doneDisplay != null)
            doneDisplay.SetState(done ? 1 : 0);
        if (titleLabel != null && titleLabel.TextMesh != null)
            titleLabel.TextMesh.color = done ? doneColor : openColor;
        if (statusIcon != null)
            statusIcon.SetSprite(done ? DoneSprite : OpenSprite);
        if (remainingLabel != null)
            remainingLabel.gameObject.SetActive(!done);
    }

    public void ShowPlaceholder()
    {
        if (descriptionText != null)
            descriptionText.SetKey(MissionTexts.PlaceholderKey);
        SetDone(true);
    }
}
