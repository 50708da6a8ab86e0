using System.Collections;
using System.Collections.Generic;
using System.IO;
using OrvexEngine;

// Where a bundle is: the downloader's cache URL when bundles are on, the copy
// shipped in the streaming assets otherwise. One instance, which keeps the
// stored loading setting read at start.
public sealed class AssetPathHelper : SingletonBehaviour<AssetPathHelper>
{
    const string SettingKey = "asset_path_setting";
    const int AndroidPlatform = 11;
    const string AndroidBaseStart = "jar:file://";
    const string AndroidBaseEnd = "!/assets";
    const string FileBase = "file://";
    // Where a build without a streaming-assets folder keeps its bundles.
    const string MissingStreamingAssetsExtra = "/Raw";
    const string Separator = "/";
    static readonly string[] BundleSuffixes = { "_scene", "_assets", "_audio", "_ui", "_fx", "_data" };
    static readonly string[] AssetSuffixes = { ".prefab", ".mat", ".png", ".asset", ".controller" };

    public string lastBundleName = string.Empty;
    public List<LoadedBundleEntry> loadedBundles = new List<LoadedBundleEntry>();
    public Dictionary<string, object> loadedAssets = new Dictionary<string, object>(20);
    int storedSetting = 1;

    // Shared by the loading routines between runs.
    public static readonly Dictionary<string, object> LoadingBundles = new Dictionary<string, object>(5);
    public static readonly Dictionary<string, object> LoadedBundles = new Dictionary<string, object>(5);
    public static readonly Dictionary<string, int> BundleUsers = new Dictionary<string, int>();

    public int StoredSetting
    {
        get { return storedSetting; }
    }

    public override void Awake()
    {
        storedSetting = PlayerPrefs.GetInt(SettingKey, 0);
        base.Awake();
    }

    public static string GetBundleUrl(string name, int kind)
    {
        if (BundleSettings.BundlesEnabled)
        {
            string trimmed = name.Trim();
            string bundle = trimmed + BundleSuffix(kind);
            return BundleDownloader.BundleUrl(trimmed, bundle.Trim()).Trim();
        }
        string lower = name.ToLowerInvariant();
        return GetLocalBundlePath(lower, lower + BundleSuffix(kind));
    }

    // A bundle shipped with the application: its folder, then its file.
    public static string GetLocalBundlePath(string folder, string fileName)
    {
        return LocalBase() + Separator + folder + Separator + fileName + BundleDownloader.BundleExtension;
    }

    static string LocalBase()
    {
        if (Application.platform == AndroidPlatform)
            return AndroidBaseStart + Application.dataPath + AndroidBaseEnd;
        string streaming = Application.streamingAssetsPath;
        string result = FileBase + streaming;
        if (!Directory.Exists(streaming) && !File.Exists(streaming))
            result += MissingStreamingAssetsExtra;
        return result;
    }

    public static string GetCachedBundleUrl(string group, string name)
    {
        return BundleDownloader.BundleUrl(group.Trim(), name.Trim()).Trim();
    }

    public static string BundleSuffix(int kind)
    {
        return kind >= 0 && kind < BundleSuffixes.Length ? BundleSuffixes[kind] : string.Empty;
    }

    public static string AssetSuffix(int kind)
    {
        return kind >= 0 && kind < AssetSuffixes.Length ? AssetSuffixes[kind] : string.Empty;
    }
}
