using OrvexEngine;

// An item reward: its icon and amount, and a preview of two images.
public class ItemRewardCard : MenuCard
{
    public const string PreviewSpriteA = "reward_preview_a";
    public const string PreviewSpriteB = "reward_preview_b";

    public Component rewardWidget;
    public BaseBehaviour hiddenPart;
    public Component previewWidget;
    public LocalizedTextMesh amountText;

    public void Setup(string itemId, float value)
    {
        ShowItem(itemId);
        ShowPreview();
        var preview = previewWidget as IDualImageWidget;
        if (preview != null)
            preview.ShowImage(0);
        if (amountText != null)
            amountText.Key = value.ToString(System.Globalization.CultureInfo.InvariantCulture);
    }

    public void ShowItem(string itemId)
    {
        var widget = rewardWidget as IIconLabelWidget;
        OwnableEntry entry = itemId != null ? OwnableCatalog.Instance.TryGetEntry(itemId) : null;
        OwnableVariant first = entry != null ? entry.GetFirstVariant() : null;
        if (widget != null && first != null)
        {
            widget.SetIcon(ProgressCard.FormatA, OwnableTexts.SpriteName(first));
            widget.SetLabel(PlayerNumbers.Whole(first.IntValue));
        }
        if (hiddenPart != null)
            hiddenPart.gameObject.SetActive(false);
    }

    public void ShowPreview()
    {
        var preview = previewWidget as IDualImageWidget;
        if (preview == null)
            return;
        preview.SetImage(0, ProgressCard.FormatA, PreviewSpriteA);
        preview.SetImage(1, ProgressCard.FormatA, PreviewSpriteB);
        preview.ShowImage(0);
    }
}
