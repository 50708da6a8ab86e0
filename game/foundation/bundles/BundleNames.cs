// Group and bundle names that come from outside (the manifest, a downloaded
// URL) become folder and file names: only plain names are accepted.
public static class BundleNames
{
    public static bool IsSafe(string name)
    {
        return !string.IsNullOrEmpty(name) && name.Trim().Length != 0 && name.IndexOf('/') < 0 &&
               name.IndexOf('\\') < 0 && name.IndexOf("..", System.StringComparison.Ordinal) < 0 &&
               name.IndexOf('\0') < 0;
    }
}
