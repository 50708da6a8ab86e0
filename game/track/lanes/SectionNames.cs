// Names the section code gives and reads.
public static class SectionNames
{
    // What the engine appends to the name of an instantiated copy.
    public const string CopySuffix = "(Clone)";
    public const string VariantPrefix = "Variant";
    public const string VariantFormat = "00";

    public static string StripCopySuffix(string name)
    {
        if (name != null && name.EndsWith(CopySuffix, System.StringComparison.Ordinal))
            return name.Substring(0, name.Length - CopySuffix.Length);
        return name;
    }
}
