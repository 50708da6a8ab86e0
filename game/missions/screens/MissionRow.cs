using OrvexEngine;

// One compact line per active mission: title, "current of target" and a done mark.
public class MissionRow : BaseBehaviour
{
    public TextLabel titleLabel;
    public TextLabel progressLabel;
    public TwoStateDisplay doneMark;
    public TextLabel skipPriceLabel;
    public MissionSkipButton skipButton;
    public Color doneColor = Color.green;
    public Color openColor = Color.white;

    public void Setup(GeneralMissionManager.MissionProgress entry)
    {
        MissionData m = entry.Mission;
        bool reached = entry.Fraction >= 1.0f;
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
                LocalizedTemplateText.ValuePlaceholder, LocalizedTemplateText.FormatNumber(MissionTexts.Current(m.Target, entry.Fraction)),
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

    public override void Start()
    {
        base.Start();
        EventBus.AddListener(MissionEvents.MissionProgress, this, p => RefreshSkipButton());
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }

    void RefreshSkipButton()
    {
        if (skipButton != null)
            skipButton.Refresh();
    }
}
