// One listed stat of a definition: its type (2 and 3 are percentages kept
// as fractions; 4 is never shown as the main stat), value, text and icon.
public class DefinitionStat
{
    public int type;
    public float value;
    public string templateKey;
    public string iconName;
}
