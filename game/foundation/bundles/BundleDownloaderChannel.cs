using System;
using System.Collections;
using System.Collections.Generic;
using Newtonsoft.Json;
using OrvexEngine;

// The second download channel: the native bundle plug-in fetches single URLs
// into the player's Documents folder; the planner sorts the manifest's bundles into
// groups that download one bundle at a time. Off unless
// BundleSettings.PluginChannelEnabled. The plug-in reports on a worker
// thread: its reports are queued and handled on the main thread, so the
// event bus, the groups and the counters stay main-thread state.
public sealed partial class BundleDownloader
{
    public const int MaxPluginAttempts = 3;
    const float PluginRetrySeconds = 1f;
    const string PlanPrimaryKey = "bundles_plan_primary";
    const string PlanSecondaryKey = "bundles_plan_secondary";
    const string PlanCategoriesKey = "bundles_plan_categories";
    const string PlanKeyFormat = "{0}plan/{1}/{2}";
    static readonly string[] PriorityPrimaryTexts = { "core", "common", "menu" };
    static readonly string[] PrioritySecondaryTexts = { "Menu", "Garage", "Intro", "Tutorial" };
    static readonly string[] PriorityCategories = { "starter", "default" };

    static readonly Queue<Action> pluginReports = new Queue<Action>();
    static readonly Dictionary<string, int> pluginAttempts = new Dictionary<string, int>();
    static readonly DataReceivedCallback dataCallback = url => PostReport(() => DataReceived(url));
    static readonly ErrorReceivedCallback errorCallback =
        (url, message) => PostReport(() => ErrorReceived(url, message));

    static void PostReport(Action report)
    {
        lock (pluginReports)
            pluginReports.Enqueue(report);
    }

    // Called every frame on the main thread.
    public static void DeliverPluginReports()
    {
        while (true)
        {
            Action report;
            lock (pluginReports)
            {
                if (pluginReports.Count == 0)
                    return;
                report = pluginReports.Dequeue();
            }
            report();
        }
    }

    static void ClearPluginChannel()
    {
        lock (pluginReports)
            pluginReports.Clear();
        pluginAttempts.Clear();
    }

    public static void ConnectPluginChannel()
    {
        PersistentCoroutineHost.Get();
        FoundationServices.BundlePlugin.SetCallbacks(dataCallback, errorCallback);
    }

    public static void StartDownload(string url)
    {
        if (!BundleSettings.PluginChannelEnabled)
        {
            Debug.LogWarning("BundleDownloader: the plug-in channel is off; not downloading " + url);
            return;
        }
        Log("plug-in download " + url);
        int attempts;
        pluginAttempts.TryGetValue(url, out attempts);
        pluginAttempts[url] = attempts + 1;
        FoundationServices.BundlePlugin.StartBundleDownload(url);
    }

    // The data callback, on the main thread: the event named by the URL
    // carries the URL's directory and file name.
    public static void DataReceived(string url)
    {
        Log(url + " received");
        pluginAttempts.Remove(url);
        string[] segments = url.Split('/');
        if (segments.Length < 2 || !BundleNames.IsSafe(segments[segments.Length - 2]) ||
            !BundleNames.IsSafe(segments[segments.Length - 1]))
        {
            LogError("refused the received URL " + url);
            return;
        }
        EventBus.Broadcast(url, segments[segments.Length - 2], segments[segments.Length - 1]);
    }

    // The error callback, on the main thread: the URL is requested again,
    // after a pause and a bounded number of times.
    public static void ErrorReceived(string url, string message)
    {
        LogError("plug-in download failed: " + message + " for " + url);
        int attempts;
        pluginAttempts.TryGetValue(url, out attempts);
        if (attempts >= MaxPluginAttempts)
        {
            LogError("giving up " + url + " after " + attempts + " attempts");
            pluginAttempts.Remove(url);
            return;
        }
        PersistentCoroutineHost.Get().StartCoroutine(RequestAgain(url));
    }

    static IEnumerator RequestAgain(string url)
    {
        yield return Wait(PluginRetrySeconds);
        StartDownload(url);
    }

    public IEnumerator CacheBundle(BundleEntry entry)
    {
        string url = BundleUrl(entry.group, entry.name);
        using (IBundleRequest request = FoundationServices.BundleCache.Request(url, entry.version))
        {
            while (!request.isDone)
                yield return null;
            if (string.IsNullOrEmpty(request.error))
            {
                Log("cached " + url);
                request.UnloadBundle();
                Resources.UnloadUnusedAssets();
            }
            else
            {
                LogError("caching " + url + " failed: " + request.error);
            }
        }
    }

    public void BuildGroupPlan()
    {
        Log("planning the plug-in groups");
        var priority = new BundleGroup();
        priority.SetOnComplete(() => downloadsDone = true);
        priority.SetOnItemDone(CountItemDone);

        string planKey = string.Format(PlanKeyFormat, string.Empty, VersionMember, ManifestEntryName);
        if (PlayerPrefs.GetInt(planKey, 0) != manifestVersion ||
            !IsInstalled(VersionMember, ManifestEntryName, manifestVersion))
        {
            priority.AddEntry(new BundleEntry(VersionMember, VersionMember, ManifestEntryName, manifestVersion));
            ++totalCount;
        }
        DevicePreferences.SetInt(planKey, manifestVersion);

        groups.Add(PlanList(PrimaryMember, primaryBundles, PlanPrimaryKey, priority, () => primaryReady = true,
                            name => ContainsAny(name.ToLowerInvariant(), PriorityPrimaryTexts)));
        groups.Add(PlanList(SecondaryMember, secondaryBundles, PlanSecondaryKey, priority,
                            () => secondaryReady = true, name => ContainsAny(name, PrioritySecondaryTexts)));
        groups.Add(PlanCategories(priority));
        groups.Insert(0, priority);
    }

    void CountItemDone(string unused)
    {
        ++doneCount;
    }

    static bool ContainsAny(string text, string[] parts)
    {
        foreach (string part in parts)
            if (text.Contains(part))
                return true;
        return false;
    }

    BundleGroup PlanList(string member, Dictionary<string, int> bundles, string storedKey, BundleGroup priority,
                         Action complete, Func<string, bool> isPriority)
    {
        var group = new BundleGroup();
        group.SetOnComplete(complete);
        group.SetOnItemDone(CountItemDone);
        Dictionary<string, int> stored = ReadStored<Dictionary<string, int>>(storedKey);
        foreach (KeyValuePair<string, int> bundle in bundles)
        {
            if (!NeedsDownload(stored, member, bundle.Key, bundle.Value))
                continue;
            var entry = new BundleEntry(member, member, bundle.Key, bundle.Value);
            if (isPriority(bundle.Key))
            {
                Log("priority bundle " + bundle.Key);
                priority.AddEntry(entry);
            }
            else
            {
                group.AddEntry(entry);
            }
            ++totalCount;
        }
        DevicePreferences.SetString(storedKey, JsonConvert.SerializeObject(bundles));
        return group;
    }

    BundleGroup PlanCategories(BundleGroup priority)
    {
        var group = new CategoryBundleGroup();
        group.SetOnComplete(() => categoriesReady = true);
        group.SetOnItemDone(CountItemDone);
        group.SetOnCategoryComplete(category =>
        {
            availableCategories.Add(category.ToLowerInvariant());
            Debug.LogError("BundleDownloader: category available " + category);
        });
        var stored = ReadStored<Dictionary<string, Dictionary<string, int>>>(PlanCategoriesKey);
        string selection = SaveManager.Data != null ? SaveManager.Data.GetSelectionNameOrDefault() : null;
        selection = selection != null ? selection.ToLowerInvariant() : null;
        foreach (KeyValuePair<string, Dictionary<string, int>> category in categoryBundles)
        {
            Dictionary<string, int> storedBundles = null;
            if (stored != null)
                stored.TryGetValue(category.Key, out storedBundles);
            string lower = category.Key.ToLowerInvariant();
            bool isPriority = Array.IndexOf(PriorityCategories, lower) >= 0 ||
                              (!string.IsNullOrEmpty(selection) && lower.Contains(selection));
            bool anyNeeded = false;
            foreach (KeyValuePair<string, int> bundle in category.Value)
            {
                if (!NeedsDownload(storedBundles, category.Key, bundle.Key, bundle.Value))
                    continue;
                anyNeeded = true;
                if (isPriority)
                {
                    Log("priority bundle " + category.Key + "/" + bundle.Key);
                    priority.AddEntry(new BundleEntry(CategoryMember, category.Key, bundle.Key, bundle.Value));
                }
                else
                {
                    group.AddToCategory(category.Key,
                                        new CategoryBundleEntry(CategoryMember, category.Key, bundle.Key, bundle.Value));
                }
                ++totalCount;
            }
            if (!anyNeeded)
                availableCategories.Add(lower);
        }
        DevicePreferences.SetString(PlanCategoriesKey, JsonConvert.SerializeObject(categoryBundles));
        return group;
    }

    static bool NeedsDownload(Dictionary<string, int> stored, string group, string name, int version)
    {
        int storedVersion = 0;
        if (stored != null)
            stored.TryGetValue(name, out storedVersion);
        return storedVersion != version || !IsInstalled(group, name, version);
    }

    static T ReadStored<T>(string key) where T : class
    {
        string text = PlayerPrefs.GetString(key, string.Empty);
        if (string.IsNullOrEmpty(text))
            return null;
        try
        {
            return JsonConvert.DeserializeObject<T>(text);
        }
        catch (JsonException error)
        {
            LogError("the stored plan " + key + " is unreadable: " + error.Message);
            return null;
        }
    }
}
