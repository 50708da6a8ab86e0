using System.Collections.Generic;

// A catalogue entry: an id and its grant components in order.
public class OwnableEntry
{
    public string Id;
    public List<OwnableVariant> Variants;

    public OwnableEntry()
    {
        Variants = new List<OwnableVariant>();
    }

    public OwnableEntry(OwnableEntry source)
    {
        Id = source.Id;
        Variants = new List<OwnableVariant>();
        CopyVariantsFrom(source);
    }

    public static bool IsNullOrEmpty(OwnableEntry entry)
    {
        return entry == null || entry.Variants == null || entry.Variants.Count == 0;
    }

    public bool HasSingleVariant
    {
        get { return Variants != null && Variants.Count == 1; }
    }

    public bool HasSeveralVariants
    {
        get { return Variants != null && Variants.Count > 1; }
    }

    // Display code reads the main component; asking never yields null.
    public OwnableVariant GetFirstVariant()
    {
        if (Variants == null)
            Variants = new List<OwnableVariant>();
        if (Variants.Count == 0)
            Variants.Add(new OwnableVariant());
        return Variants[0];
    }

    public void SetFirstVariant(OwnableVariant variant)
    {
        if (Variants == null)
            Variants = new List<OwnableVariant>();
        if (Variants.Count > 0)
            Variants[0] = variant;
        else
            Variants.Add(variant);
    }

    public void CopyVariantsFrom(OwnableEntry source)
    {
        if (Variants == null)
            Variants = new List<OwnableVariant>();
        else
            Variants.Clear();
        foreach (OwnableVariant variant in source.Variants)
            Variants.Add(new OwnableVariant(variant));
    }
}
