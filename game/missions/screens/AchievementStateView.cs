using OrvexEngine;

// Base of an achievement slot's three views: gives its height to the list.
public class AchievementStateView : BaseBehaviour
{
    // The shared name of the icon sprite placeholder texts.
    public const string ProgressFormat = "{0}/{1}";

    public float collapsedHeight;

    public virtual float GetHeight()
    {
        return collapsedHeight;
    }

    protected static string DescribedTarget(AchievementData a)
    {
        return MissionTexts.WithPairs(a.Details, LocalizedTemplateText.ValuePlaceholder, LocalizedTemplateText.FormatNumber(a.Target));
    }

    // The sprite named after the statistic, when the collection has one.
    protected static void ShowStatSprite(ToolkitSprite icon, AchievementData a)
    {
        if (icon != null && icon.collection != null && !string.IsNullOrEmpty(a.StatKey))
        {
            int id = icon.collection.GetSpriteId(a.StatKey);
            if (id != 0 && id != -1)
                icon.SetSprite(a.StatKey);
        }
    }

    protected static void SetText(TextLabel label, string text)
    {
        if (label != null)
            label.Text = text;
    }
}
