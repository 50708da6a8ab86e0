using OrvexEngine;

// A fixed text of the shop's prefabs (a header, a button's caption): its
// key is named by the prefab, its text follows the language.
public class ShopLabel : LocalizedTemplateText
{
    public string textKey;

    public override void Awake()
    {
        base.Awake();
        if (!string.IsNullOrEmpty(textKey))
            SetKey(textKey);
    }
}
