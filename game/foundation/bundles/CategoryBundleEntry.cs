// A bundle of a category, in the plug-in channel's category group.
public class CategoryBundleEntry : BundleEntry
{
    public string category;

    public CategoryBundleEntry(string kind, string group, string name, int version)
        : base(kind, group, name, version)
    {
        category = group;
    }
}
