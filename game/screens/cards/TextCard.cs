// A card with a title and a body text.
public class TextCard : MenuCard
{
    public LocalizedTextMesh titleText, bodyText;

    public void Setup(string titleKey, string bodyKey)
    {
        if (titleText != null)
            titleText.Key = Localized(titleKey);
        if (bodyText != null)
            bodyText.Key = Localized(bodyKey);
    }
}
