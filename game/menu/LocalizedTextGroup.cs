using System.Collections.Generic;
using OrvexEngine;

// Gives the text labels under it the current language's font (looked up by
// each label's object name) and text scale, again whenever the language
// changes.
public class LocalizedTextGroup : MonoBehaviour, ILocalizationListener
{
    public List<TextLabel> texts;

    public List<TextLabel> Texts
    {
        get
        {
            if (texts == null)
                texts = new List<TextLabel>(GetComponentsInChildren<TextLabel>(true));
            return texts;
        }
    }

    public virtual void Start()
    {
        Apply();
        LocalizationPlatform.AddListener(this);
    }

    public virtual void OnDestroy()
    {
        LocalizationPlatform.RemoveListener(this);
    }

    public void Refresh()
    {
        Apply();
    }

    // The platform keeps no per-language font setting, so each label keeps its
    // own (the fallback the lookup would give).
    public void Apply()
    {
        float scale = LocalizationPlatform.GetTextScale();
        foreach (TextLabel text in Texts)
        {
            if (text == null)
                continue;
            Font current = text.font;
            var font = LocalizationPlatform.GetFont(text.gameObject.name, current != null ? current.name : null) as Font;
            text.SetFont(font != null ? font : current, text.fontSetting);
            text.transform.localScale = Vector3.one * scale;
        }
    }
}
