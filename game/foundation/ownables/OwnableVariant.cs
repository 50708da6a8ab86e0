using System.Globalization;

// One grant component of a catalogue entry: its kind and two value texts,
// read as numbers through the views below.
public class OwnableVariant
{
    public string Value = string.Empty;
    public string Value2;
    // Filled by the data loader; the catalogue does not read them.
    public string Text3;
    public string Text4;
    public string Text5;
    public OwnableKind Kind;

    public OwnableVariant()
    {
    }

    public OwnableVariant(OwnableVariant source)
    {
        Kind = source.Kind;
        Value = source.Value;
        Value2 = source.Value2;
    }

    public float FloatValue
    {
        get { return ParseFloat(Value); }
        set { Value = value.ToString(CultureInfo.CurrentCulture); }
    }

    public int IntValue
    {
        get { return (int)ParseFloat(Value); }
        set { Value = value.ToString(CultureInfo.CurrentCulture); }
    }

    public float FloatValue2
    {
        get { return ParseFloat(Value2); }
        set { Value2 = value.ToString(CultureInfo.CurrentCulture); }
    }

    public int IntValue2
    {
        get { return (int)ParseFloat(Value2); }
        set { Value2 = value.ToString(CultureInfo.CurrentCulture); }
    }

    // Any number style of the current culture; a text that is no number is 0.
    static float ParseFloat(string text)
    {
        float value;
        return float.TryParse(text, NumberStyles.Any, CultureInfo.CurrentCulture, out value) ? value : 0f;
    }
}
