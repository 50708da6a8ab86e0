using System;
using System.Collections.Generic;
using System.Globalization;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The manifest (one JSON object: the manifest version, a primary and a
// secondary list of bundle → version, and categories of such lists) and the
// installed versions the preferences store keeps per bundle.
public sealed partial class BundleDownloader
{
    public const string VersionMember = "manifest";
    public const string PrimaryMember = "bundles";
    public const string SecondaryMember = "extras";
    public const string CategoryMember = "categories";
    public const string VersionField = "version";
    // The name under which the manifest's own version is installed.
    public const string ManifestEntryName = "manifest";
    public const string BundleExtension = ".bundle";
    const string UrlPlaceholders = "{0}/{1}";
    const string VersionKeyFormat = "{0}/{1}";

    public const string InstalledMarkerKey = "bundles_installed";
    public const string InstalledMarkerText = "installed";
    public const string FetchMarkerKey = "bundles_fetch";
    public const string FetchMarkerText = "fetched";
    public const string StoredManifestKey = "bundles_manifest";

    public static string BundleUrlFormat
    {
        get { return BundleSettings.ContentBase + UrlPlaceholders + BundleExtension; }
    }

    public static string ManifestUrl
    {
        get { return BundleSettings.ContentBase + "manifest.json"; }
    }

    public static string BundleUrl(string group, string name)
    {
        return string.Format(BundleUrlFormat, group, name);
    }

    public static string VersionKey(string group, string name)
    {
        return string.Format(VersionKeyFormat, group, name);
    }

    public static bool IsInstalled(string group, string name, int version)
    {
        return PlayerPrefs.GetInt(VersionKey(group, name), -1) == version;
    }

    public static int GetInstalledVersion(string group, string name)
    {
        return PlayerPrefs.GetInt(VersionKey(group, name), 1);
    }

    public static int GetInstalledVersionForPath(string path)
    {
        string key = path.Replace(BundleSettings.ContentBase, string.Empty).Replace(BundleExtension, string.Empty);
        return PlayerPrefs.GetInt(key, 1);
    }

    public static int GetPrimaryVersion(string name)
    {
        int version;
        return primaryBundles.TryGetValue(name, out version) ? version : 1;
    }

    public static int GetSecondaryVersion(string name)
    {
        int version;
        return secondaryBundles.TryGetValue(name, out version) ? version : 1;
    }

    public static int GetCategoryVersion(string category, string name)
    {
        Dictionary<string, int> bundles;
        int version;
        if (categoryBundles.TryGetValue(category, out bundles) && bundles.TryGetValue(name, out version))
        {
            Log("category " + category + " bundle " + name + " version " + version);
            return version;
        }
        Log("category " + category + " has no bundle " + name);
        return 1;
    }

    public static int GetManifestVersion()
    {
        return manifestVersion;
    }

    public static void MarkCategoryAvailable(string name)
    {
        availableCategories.Add(name.ToLowerInvariant());
    }

    public static string GetFetchMarker()
    {
        return PlayerPrefs.GetString(FetchMarkerKey, string.Empty);
    }

    public static void SetFetchMarker(string text)
    {
        DevicePreferences.SetString(FetchMarkerKey, text);
    }

    static bool HasInstalledMarker
    {
        get { return PlayerPrefs.HasKey(InstalledMarkerKey); }
    }

    // Fills the tables from a manifest; false when the text is not a JSON
    // object. Entries whose names could leave the cache's folders are refused.
    public static bool ParseManifest(string text)
    {
        JObject manifest;
        try
        {
            manifest = JObject.Parse(text);
        }
        catch (Exception error)
        {
            // The caller says what it does without it, in its one error line.
            Log("the manifest is not a JSON object: " + error.Message);
            return false;
        }
        var versions = manifest[VersionMember] as JArray;
        if (versions != null && versions.Count > 0)
            manifestVersion = ReadVersion(versions[0]);
        ReadList(manifest[PrimaryMember] as JObject, PrimaryMember, primaryBundles);
        ReadList(manifest[SecondaryMember] as JObject, SecondaryMember, secondaryBundles);
        var categories = manifest[CategoryMember] as JObject;
        if (categories != null)
        {
            foreach (JProperty category in categories.Properties())
            {
                if (!BundleNames.IsSafe(category.Name))
                {
                    LogError("refused the category name \"" + category.Name + "\"");
                    continue;
                }
                var bundles = new Dictionary<string, int>();
                ReadList(category.Value as JObject, category.Name, bundles);
                categoryBundles[category.Name] = bundles;
            }
        }
        return true;
    }

    static void ReadList(JObject list, string group, Dictionary<string, int> into)
    {
        if (list == null)
            return;
        foreach (JProperty bundle in list.Properties())
        {
            if (!BundleNames.IsSafe(bundle.Name))
            {
                LogError("refused the bundle name \"" + bundle.Name + "\" of " + group);
                continue;
            }
            into[bundle.Name] = ReadVersion(bundle.Value);
        }
    }

    static int ReadVersion(JToken entry)
    {
        var record = entry as JObject;
        JToken version = record != null ? record[VersionField] : null;
        if (version == null)
            return 0;
        try
        {
            return Convert.ToInt32(((JValue)version).Value, CultureInfo.InvariantCulture);
        }
        catch (Exception)
        {
            LogError("a version is not a number: " + version);
            return 0;
        }
    }

    public static bool CheckAllInstalled(string text)
    {
        if (string.IsNullOrEmpty(text) || !ParseManifest(text))
            return false;
        Log("checking the installed bundles");
        primaryReady = AllInstalled(PrimaryMember, primaryBundles);
        secondaryReady = AllInstalled(SecondaryMember, secondaryBundles);
        versionReady = IsInstalled(VersionMember, ManifestEntryName, manifestVersion);
        bool categories = true;
        foreach (KeyValuePair<string, Dictionary<string, int>> category in categoryBundles)
        {
            if (AllInstalled(category.Key, category.Value))
                availableCategories.Add(category.Key.ToLowerInvariant());
            else
                categories = false;
        }
        categoriesReady = categories;
        return primaryReady && secondaryReady && versionReady && categoriesReady;
    }

    static bool AllInstalled(string group, Dictionary<string, int> bundles)
    {
        foreach (KeyValuePair<string, int> bundle in bundles)
            if (!IsInstalled(group, bundle.Key, bundle.Value))
                return false;
        return true;
    }

    // The cache was emptied: the bundles of the stored manifest are no longer
    // installed, so the next pass downloads them again.
    static void ForgetInstalledVersions()
    {
        string stored = PlayerPrefs.GetString(StoredManifestKey, string.Empty);
        if (string.IsNullOrEmpty(stored) || !ParseManifest(stored))
            return;
        ForgetAll(PrimaryMember, primaryBundles);
        ForgetAll(SecondaryMember, secondaryBundles);
        foreach (KeyValuePair<string, Dictionary<string, int>> category in categoryBundles)
            ForgetAll(category.Key, category.Value);
        PlayerPrefs.DeleteKey(VersionKey(VersionMember, ManifestEntryName));
    }

    static void ForgetAll(string group, Dictionary<string, int> bundles)
    {
        foreach (string name in bundles.Keys)
            PlayerPrefs.DeleteKey(VersionKey(group, name));
    }

    // Every bundle of the tables not installed at its version, primary list
    // first, then the secondary list, then each category.
    static List<MissingBundle> FindMissing()
    {
        var missing = new List<MissingBundle>();
        AddMissing(PrimaryMember, primaryBundles, missing);
        AddMissing(SecondaryMember, secondaryBundles, missing);
        foreach (KeyValuePair<string, Dictionary<string, int>> category in categoryBundles)
            AddMissing(category.Key, category.Value, missing);
        return missing;
    }

    static void AddMissing(string group, Dictionary<string, int> bundles, List<MissingBundle> into)
    {
        foreach (KeyValuePair<string, int> bundle in bundles)
            if (!IsInstalled(group, bundle.Key, bundle.Value))
                into.Add(new MissingBundle(group, bundle.Key, bundle.Value));
    }
}
