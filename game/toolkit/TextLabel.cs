using OrvexEngine;

// A text mesh or label: its text, colour, font and font setting.
public sealed class TextLabel : BaseBehaviour
{
    public string text = string.Empty;
    public Color color = Color.white;
    public Font font;
    // The name of the font setting (size and style) the font is drawn with.
    public string fontSetting = string.Empty;
    public System.Action<TextLabel> changed;

    public string Text
    {
        get { return text; }
        set
        {
            text = value ?? string.Empty;
            Changed();
        }
    }

    public Color Color
    {
        get { return color; }
        set
        {
            color = value;
            TextMesh mesh = GetComponent<TextMesh>();
            if (mesh != null)
                mesh.color = value;
            Renderer shown = GetComponent<Renderer>();
            if (shown != null && shown.sharedMaterial != null && shown.sharedMaterial.HasProperty(ToolkitSprite.ColorProperty))
                shown.sharedMaterial.color = value;
            Changed();
        }
    }

    public void SetFont(Font newFont, string setting)
    {
        font = newFont;
        fontSetting = setting ?? string.Empty;
        Changed();
    }

    // A text mesh on the label's object shows it; the callback is told after.
    void Changed()
    {
        TextMesh shown = GetComponent<TextMesh>();
        if (shown != null)
            shown.text = text;
        if (changed != null)
            changed(this);
    }
}
