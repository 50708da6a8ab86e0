using OrvexEngine;

// A model loaded out of two bundles: the body and the variant the second
// name describes ("rider-red" is variant "red" of bundle "rider"). A slot
// stays empty when its bundle or asset could not be loaded.
public sealed class ModelBundleRecord
{
    public readonly object extra;
    public string[] description = new string[0];
    public GameObject first;
    public GameObject second;

    public ModelBundleRecord(object extra)
    {
        this.extra = extra;
    }

    public static string[] Describe(string name)
    {
        return name.Split('-');
    }
}
