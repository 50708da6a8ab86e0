using System.Collections.Generic;

// A world definition as read from its JSON text.
public class WorldDefinition
{
    public string name = string.Empty;
    public string label;
    public List<SectionDefinition> sections = new List<SectionDefinition>();
    public List<int> startIndices = new List<int>();
    public int value;
    public double fogRed = 162.0 / 255.0;
    public double fogGreen = 162.0 / 255.0;
    public double fogBlue = 252.0 / 255.0;
    public double fogDensity = 0.003;

    public void ApplyBundleName(string text)
    {
        string bundle = string.IsNullOrEmpty(text) ? name : text;
        foreach (SectionDefinition section in sections)
            section.bundleName = bundle;
    }
}
