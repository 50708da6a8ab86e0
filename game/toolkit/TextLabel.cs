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
            ShowColor();
            Changed();
        }
    }

    public void SetFont(Font newFont, string setting)
    {
        font = newFont;
        fontSetting = setting ?? string.Empty;
        Changed();
    }

    // Labels share their font's material, so the colour stays the label's own:
    // the text mesh's vertex colour, which the text shader multiplies in, or
    // without a text mesh the renderer's own copy of the material.
    void ShowColor()
    {
        TextMesh mesh = GetComponent<TextMesh>();
        if (mesh != null)
        {
            mesh.color = color;
            return;
        }
        Renderer shown = GetComponent<Renderer>();
        if (shown != null && shown.sharedMaterial != null && shown.sharedMaterial.HasProperty(ToolkitSprite.ColorProperty))
            shown.material.color = color;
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
