using OrvexEngine;

// The base of the menu's info cards: the size the list stacks them by.
public class MenuCard : BaseBehaviour
{
    public float extent;

    public virtual float Extent
    {
        get { return extent; }
    }

    protected static string Localized(string key)
    {
        return LocalizationStringTable.Instance.GetString(key);
    }
}
