using OrvexEngine;

// The player's place in a progress list with the reward of the step.
public class ProgressCard : MenuCard
{
    public const string CaptionKey = "progress_card_caption";
    public const string Separator = "/";
    public const string FormatA = "Icons/Items/{0}";
    public const string FormatB = "Icons/Boosts/{0}";
    public const string FormatC = "Icons/Currency/{0}";
    public const string DefaultFormat = "Icons/{0}";

    public LocalizedTextMesh captionText, progressText;
    public Component rewardWidget;

    // record: its first text is the step number, its item id the reward.
    public void Setup(string stepText, string itemId)
    {
        ShowProgress(stepText);
        ShowReward(rewardWidget as IIconLabelWidget, itemId);
    }

    // A text that is not a positive number selects no step: the text is shown as it is.
    public void ShowProgress(string text)
    {
        if (captionText != null)
            captionText.Key = Localized(CaptionKey);
        int n;
        if (!int.TryParse(text, out n))
            n = 0;
        ProgressStep step = n >= 1 && CardServices.Current != null ? CardServices.Current.Step(n - 1) : null;
        if (progressText == null)
            return;
        if (step == null || step.current == step.target)
            progressText.Key = text;
        else
            progressText.Key = step.current + Separator + step.target;
    }

    public static void ShowReward(IIconLabelWidget widget, string itemId)
    {
        OwnableEntry entry = itemId != null ? OwnableCatalog.Instance.TryGetEntry(itemId) : null;
        if (widget == null || entry == null)
            return;
        OwnableVariant first = entry.GetFirstVariant();
        if (first == null)
            return;
        widget.SetIcon(GetIconFormat(entry), OwnableTexts.SpriteName(first));
        widget.SetLabel(AmountText(first, OwnableTexts.NameKey(first)));
    }

    // The amount as decimal text when above 0, else the fallback.
    public static string AmountText(OwnableVariant variant, string fallback)
    {
        int amount = variant.IntValue;
        return amount > 0 ? PlayerNumbers.Whole(amount) : fallback;
    }

    public static string GetIconFormat(OwnableEntry entry)
    {
        if (entry == null)
            return null;
        OwnableVariant first = entry.GetFirstVariant();
        if (first == null)
            return DefaultFormat;
        int kind = OwnableTexts.Type(first);
        if (kind >= 1 && kind <= 4)
            return FormatA;
        if (kind == 5)
            return FormatC;
        return kind == 6 ? FormatB : DefaultFormat;
    }
}
