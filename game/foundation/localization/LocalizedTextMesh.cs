using System.Collections.Generic;
using System.Text;
using OrvexEngine;

// The game's text label beside an engine text mesh: callers hand it finished
// text through Key; it limits the length, upper-cases, word-wraps and writes
// the result into the mesh. At awake it swaps the mesh's font, size and
// material for the current language. Fonts and materials are loaded from the
// resources once per name.
public class LocalizedTextMesh : MonoBehaviour
{
    // The resource path of a replacement font or material, by its name.
    public const string ResourcePathFormat = "Fonts/{0}";

    public string key;
    public string displayText;
    public TextMesh textMesh;
    public char[] characters;
    public List<LocalizedTextMesh> childTexts;
    public Dictionary<string, Font> fontCache;
    public Dictionary<string, Material> materialCache;
    public int lineBreakIndex;
    public bool upperCase;
    public bool limitLength;
    public bool lengthLimitSet;
    public int maxLength;
    public bool wrap;
    public bool wrapWidthSet;
    public float wrapWidth;
    public bool propagate;

    public LocalizedTextMesh()
    {
        lineBreakIndex = -1;
        fontCache = new Dictionary<string, Font>();
        materialCache = new Dictionary<string, Material>();
    }

    public string Key
    {
        get { return key; }
        set
        {
            bool changed = !string.Equals(value, key, System.StringComparison.Ordinal);
            key = value;
            if (propagate)
                foreach (LocalizedTextMesh child in GetChildTexts())
                    if (child != this)
                        child.Key = value;
            if (changed && textMesh != null)
                Refresh();
        }
    }

    public bool UpperCase
    {
        get { return upperCase; }
        set { upperCase = value; }
    }

    public TextMesh TextMesh
    {
        get { return textMesh; }
    }

    public virtual void Awake()
    {
        textMesh = GetComponent<TextMesh>();
        ApplyFontReplacement();
        Refresh();
    }

    public virtual void Refresh()
    {
        displayText = key;
        maxLength = System.Math.Max(0, maxLength);
        if (!limitLength)
        {
            lengthLimitSet = false;
        }
        else
        {
            if (!lengthLimitSet && maxLength == 0)
            {
                lengthLimitSet = true;
                maxLength = key != null ? key.Length : 0;
            }
            if (displayText != null && maxLength < displayText.Length)
                displayText = displayText.Substring(0, maxLength);
        }
        if (!string.IsNullOrEmpty(displayText) && upperCase)
            displayText = displayText.ToUpper(System.Globalization.CultureInfo.CurrentCulture);
        WrapText();
        if (textMesh != null)
            textMesh.text = displayText;
    }

    void WrapText()
    {
        wrapWidth = Mathf.Max(0f, wrapWidth);
        if (!wrap)
        {
            wrapWidthSet = false;
            return;
        }
        if (!wrapWidthSet && wrapWidth == 0f)
        {
            wrapWidthSet = true;
            wrapWidth = GetBoundsWidth();
        }
        if (string.IsNullOrEmpty(displayText))
            return;
        string[] words = SoftBreaksToSpaces(displayText).Split(' ');
        float[] widths = GetWordWidths(words);
        float spaceWidth = GetCharWidth(' ');
        var output = new StringBuilder();
        float w = 0f;
        for (int i = 0; i < words.Length; ++i)
        {
            string word = words[i];
            if (w > 0f)
            {
                if (word.Length > 0 && word[0] == '\n')
                {
                    w = 0f;
                }
                else
                {
                    if (i > 0)
                    {
                        output.Append(' ');
                        w += spaceWidth;
                    }
                    if (w + widths[i] > wrapWidth)
                    {
                        output.Append('\n');
                        w = 0f;
                    }
                }
            }
            bool insideTag = false;
            foreach (char c in word)
            {
                if (c == '<')
                    insideTag = true;
                if (!insideTag)
                {
                    if (c == '\n')
                    {
                        w = 0f;
                    }
                    else
                    {
                        float width = GetCharWidth(c);
                        if (w + width > wrapWidth)
                        {
                            output.Append('\n');
                            w = 0f;
                        }
                        w += width;
                    }
                }
                output.Append(c);
                if (c == '>')
                    insideTag = false;
            }
        }
        displayText = output.ToString();
    }

    // A single LF becomes a space; of two in a row the second stays a break.
    static string SoftBreaksToSpaces(string text)
    {
        char[] chars = text.ToCharArray();
        for (int i = 0; i < chars.Length; ++i)
        {
            if (chars[i] == '\n')
            {
                chars[i] = ' ';
                ++i;
            }
        }
        return new string(chars);
    }

    // Per word, the glyph widths outside tags; a tag open at the end of a
    // word stays open into the next.
    public float[] GetWordWidths(string[] words)
    {
        RequestGlyphs(words);
        var widths = new float[words.Length];
        bool insideTag = false;
        for (int i = 0; i < words.Length; ++i)
        {
            foreach (char c in words[i])
            {
                if (c == '<')
                    insideTag = true;
                if (!insideTag)
                    widths[i] += GetCharWidth(c);
                if (c == '>')
                    insideTag = false;
            }
        }
        return widths;
    }

    // A dynamic font reports only the glyphs it has rendered.
    void RequestGlyphs(string[] words)
    {
        if (textMesh == null)
            return;
        Font font = textMesh.font;
        if (font != null && font.dynamic)
            font.RequestCharactersInTexture(string.Join(" ", words), textMesh.fontSize, textMesh.fontStyle);
    }

    public float GetCharWidth(char c)
    {
        if (textMesh == null)
            return 0f;
        Font font = textMesh.font;
        CharacterInfo info;
        if (font == null || !font.GetCharacterInfo(c, out info, textMesh.fontSize, textMesh.fontStyle))
            return 0f;
        return info.width;
    }

    public void ApplyFontReplacement()
    {
        if (!Application.isPlaying || textMesh == null)
            return;
        Renderer renderer = textMesh.GetComponent<Renderer>();
        Material shared = renderer != null ? renderer.sharedMaterial : null;
        string materialName = shared != null ? shared.name : null;
        Font current = textMesh.font;
        string[] names = current != null ? current.fontNames : null;
        if (names == null || names.Length == 0)
            return;
        string fontName, outMaterial;
        int size;
        LocalizationStringTable.Instance.GetFontReplacement(names[0], textMesh.fontSize, materialName, out fontName,
                                                            out size, out outMaterial);
        if (fontName != names[0])
        {
            Font font = LoadCached(fontCache, fontName);
            if (font != null)
            {
                textMesh.font = font;
                if (renderer != null && shared != null)
                {
                    if (outMaterial == materialName)
                    {
                        renderer.sharedMaterial = font.material;
                    }
                    else
                    {
                        Material material = LoadCached(materialCache, outMaterial);
                        if (material != null)
                            renderer.sharedMaterial = material;
                    }
                }
            }
        }
        textMesh.fontSize = size;
    }

    static T LoadCached<T>(Dictionary<string, T> cache, string name) where T : Object
    {
        T found;
        if (name == null)
            return null;
        if (!cache.TryGetValue(name, out found))
        {
            found = Resources.Load(string.Format(ResourcePathFormat, name)) as T;
            cache[name] = found;
        }
        return found;
    }

    public float GetBoundsWidth()
    {
        Renderer renderer = textMesh != null ? textMesh.GetComponent<Renderer>() : null;
        return renderer != null ? renderer.bounds.size.x : 0f;
    }

    public float GetBoundsHeight()
    {
        Renderer renderer = textMesh != null ? textMesh.GetComponent<Renderer>() : null;
        return renderer != null ? renderer.bounds.size.y : 0f;
    }

    public bool IsWiderThanWrapWidth()
    {
        return wrap && wrapWidth < GetBoundsWidth();
    }

    public void ApplyLineBreakIndex()
    {
        if (textMesh == null || lineBreakIndex < 0)
            return;
        string text = textMesh.text ?? string.Empty;
        if (lineBreakIndex >= text.Length)
            return;
        characters = text.ToCharArray();
        characters[lineBreakIndex] = '\n';
        textMesh.text = new string(characters);
    }

    // Adds the text one character at a time, breaking the line before a
    // character that makes the rendered width pass the wrap width.
    public void SetTextMeasured(string text, string startText)
    {
        if (textMesh == null)
            return;
        string shown = startText ?? string.Empty;
        textMesh.text = shown;
        foreach (char c in text ?? string.Empty)
        {
            string before = shown;
            shown = before + c;
            textMesh.text = shown;
            if (GetBoundsWidth() > wrapWidth)
            {
                shown = before + "\n" + c;
                textMesh.text = shown;
            }
        }
    }

    // Editor only: two vertical lines mark the wrap width in world units,
    // placed by the mesh's anchor. The player draws no gizmos.
    public void OnDrawGizmos()
    {
        if (!wrap || textMesh == null)
            return;
        float width = wrapWidth / 10f * textMesh.characterSize;
        int anchor = (int)textMesh.anchor;
        int column = anchor % 3;
        int row = anchor / 3;
        float left = column == 0 ? 0f : column == 1 ? -width / 2f : -width;
        float height = GetBoundsHeight();
        float bottom = row == 0 ? -height : row == 1 ? -height / 2f : 0f;
        Vector3 origin = transform.position;
        Gizmos.DrawLine(origin + new Vector3(left, bottom, 0f), origin + new Vector3(left, bottom + height, 0f));
        Gizmos.DrawLine(origin + new Vector3(left + width, bottom, 0f),
                        origin + new Vector3(left + width, bottom + height, 0f));
    }

    public List<LocalizedTextMesh> GetChildTexts()
    {
        if (childTexts == null)
        {
            childTexts = new List<LocalizedTextMesh>();
            CollectChildTexts(transform, childTexts);
        }
        return childTexts;
    }

    static void CollectChildTexts(Transform parent, List<LocalizedTextMesh> into)
    {
        for (int i = 0; i < parent.childCount; ++i)
        {
            Transform child = parent.GetChild(i);
            LocalizedTextMesh label = child.GetComponent<LocalizedTextMesh>();
            if (label != null)
                into.Add(label);
            CollectChildTexts(child, into);
        }
    }
}
