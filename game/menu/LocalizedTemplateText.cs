using System.Collections.Generic;
using OrvexEngine;

// A localised text whose key has named placeholders filled at run time;
// re-evaluated when the language changes. Also known as LocalizedImage.
public class LocalizedTemplateText : LocalizedTextMesh
{
    // The shared name of the value placeholder in mission and achievement texts.
    public const string ValuePlaceholder = "value";

    string templateKey;
    readonly Dictionary<string, string> replacements = new Dictionary<string, string>();

    public new string Key
    {
        get { return templateKey; }
    }

    public override void Awake()
    {
        base.Awake();
        Evaluate();
        EventBus.AddListener(LocalizationStringTable.LanguageChangedEvent, this, p => Evaluate());
    }

    // Replacements added before a new key are dropped: callers set the key first.
    public void SetKey(string k)
    {
        templateKey = k;
        replacements.Clear();
        if (propagate)
        {
            foreach (LocalizedTextMesh child in GetChildTexts())
            {
                var template = child as LocalizedTemplateText;
                if (template != null && template != this)
                    template.SetKey(k);
            }
        }
        Evaluate();
    }

    public void AddReplacement(string name, string value)
    {
        replacements[name] = value;
        Evaluate();
    }

    public void Evaluate()
    {
        if (templateKey == null)
            return;
        base.Key = LocalizationStringTable.Instance.GetStringWithReplacements(templateKey, replacements);
    }

    public void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }

    public static string FormatNumber(double value)
    {
        return PopupDescriptor.FormatNumber(value);
    }
}
