using OrvexEngine;

// One compact line per active mission: title, "current of target" and a done mark.
// A skipped or finished mission reads as reached, and the count never passes
// its target, so the row agrees with the mission's card.
public class MissionRow : BaseBehaviour
{
    public TextLabel titleLabel;
    public TextLabel progressLabel;
    public TwoStateDisplay doneMark;
    public TextLabel skipPriceLabel;
    public MissionSkipButton skipButton;
    public Color doneColor = Color.green;
    public Color openColor = Color.white;
    GeneralMissionManager.MissionProgress shown;

    public void Setup(GeneralMissionManager.MissionProgress entry)
    {
        shown = entry;
        MissionData m = entry.Mission;
        bool reached = IsReached(entry);
        Color colour = reached ? doneColor : openColor;
        if (titleLabel != null)
        {
            // Filled as on the mission's card: the texts name the target.
            titleLabel.Text = MissionTexts.WithPairs(m.Details, LocalizedTemplateText.ValuePlaceholder,
                LocalizedTemplateText.FormatNumber(m.Target), MissionTexts.SecondPlaceholder, m.Qualifier);
            titleLabel.Color = colour;
        }
        if (progressLabel != null)
        {
            progressLabel.Text = MissionTexts.WithPairs(MissionTexts.ProgressKey,
                LocalizedTemplateText.ValuePlaceholder, LocalizedTemplateText.FormatNumber(ShownCount(m.Target, entry.Fraction, reached)),
                MissionTexts.TargetPlaceholder, LocalizedTemplateText.FormatNumber(m.Target));
            progressLabel.Color = colour;
        }
        if (doneMark != null)
            doneMark.SetState(reached ? 1 : 0);
        Cost skipCost = PriceCatalogue.Instance.GetDifficultyCost(m.Difficulty);
        if (skipCost != null && skipPriceLabel != null)
            skipPriceLabel.Text = MissionTexts.SkipPriceText(skipCost);
        if (skipButton != null)
            skipButton.Bind(entry);
    }

    // Reached by its progress, or taken off the list by a skip or a finish.
    public static bool IsReached(GeneralMissionManager.MissionProgress entry)
    {
        if (entry.Fraction >= 1.0f)
            return true;
        string id = entry.Mission != null ? entry.Mission.Id : null;
        if (id == null)
            return false;
        if (SaveManager.Data != null && SaveManager.Data.finishedMissionIds.Contains(id))
            return true;
        if (!GeneralMissionManager.Exists)
            return false;
        SavedMissionRecord record = GeneralMissionManager.Instance.GetRecord(id);
        return record != null && record.Skipped;
    }

    // Progress past the target reads as the target; a reached mission as its whole target.
    public static int ShownCount(float target, float fraction, bool reached)
    {
        int whole = (int)target;
        return reached ? whole : System.Math.Min(MissionTexts.Current(target, fraction), whole);
    }

    public override void Start()
    {
        base.Start();
        EventBus.AddListener(MissionEvents.MissionProgress, this, p => RefreshSkipButton());
        if (skipButton != null)
            skipButton.Skipped += OnSkipped;
    }

    public override void OnDestroy()
    {
        if (skipButton != null)
            skipButton.Skipped -= OnSkipped;
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    void OnSkipped(MissionSkipButton button)
    {
        if (shown != null)
            Setup(shown);
    }

    void RefreshSkipButton()
    {
        if (skipButton != null)
            skipButton.Refresh();
    }
}
