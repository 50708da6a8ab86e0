using OrvexEngine;

// An image chosen by a localization key: its sprite is the one named by the
// key's text in the current language. With propagate set, the images below
// it take the same key.
public class LocalizedImage : MonoBehaviour
{
    public string key = string.Empty;
    public bool propagate;
    public ToolkitSprite sprite;

    public void SetKey(string value)
    {
        key = value;
        if (propagate)
        {
            foreach (LocalizedImage child in GetComponentsInChildren<LocalizedImage>(true))
            {
                if (child != this)
                    child.SetKey(value);
            }
        }
        Refresh();
    }

    public void Refresh()
    {
        if (sprite != null && !string.IsNullOrEmpty(key))
            sprite.SetSprite(LocalizationStringTable.Instance.GetString(key));
    }
}
