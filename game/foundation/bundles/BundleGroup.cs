using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// A group of the plug-in channel: downloads its bundles one after the other
// through the plug-in and records each received bundle's installed version.
public class BundleGroup
{
    protected Action onComplete;
    protected Action<string> onItemDone;
    public readonly List<BundleEntry> entries = new List<BundleEntry>();
    protected readonly Dictionary<string, int> pendingVersions = new Dictionary<string, int>();
    // Every access holds the lock of this list.
    protected readonly List<string> receivedKeys = new List<string>();
    protected bool active = true;
    protected int pending;

    public bool IsActive
    {
        get { return active; }
    }

    public void SetOnComplete(Action action)
    {
        onComplete = action;
    }

    public void SetOnItemDone(Action<string> action)
    {
        onItemDone = action;
    }

    public virtual void AddEntry(BundleEntry entry)
    {
        entries.Add(entry);
    }

    public virtual IEnumerator Download()
    {
        PersistentCoroutineHost.Get().StartCoroutine(ProcessReceived());
        foreach (BundleEntry entry in entries)
        {
            if (entry.requested || entry.failed)
                continue;
            foreach (object step in Request(entry, entry.group))
                yield return step;
        }
        foreach (object step in Finish())
            yield return step;
    }

    // Asks the plug-in for one entry and waits until it has arrived.
    protected IEnumerable Request(BundleEntry entry, string keyGroup)
    {
        entry.requested = true;
        entry.failed = false;
        ++pending;
        pendingVersions[BundleDownloader.VersionKey(keyGroup, entry.name)] = entry.version;
        string url = BundleDownloader.BundleUrl(entry.group, entry.name);
        EventBus.AddListener(url, this, OnBundleReceived);
        BundleDownloader.StartDownload(url);
        while (pending >= 1)
            yield return new WaitForEndOfFrame();
    }

    protected IEnumerable Finish()
    {
        while (pending > 0)
            yield return new WaitForEndOfFrame();
        if (onComplete != null)
            onComplete();
        active = false;
    }

    public virtual IEnumerator ProcessReceived()
    {
        while (active)
        {
            lock (receivedKeys)
            {
                foreach (string key in receivedKeys)
                {
                    int version;
                    if (!pendingVersions.TryGetValue(key, out version))
                        continue;
                    Debug.Log("BundleGroup: installed " + key + " version " + version);
                    DevicePreferences.SetInt(key, version);
                    pendingVersions.Remove(key);
                }
                receivedKeys.Clear();
            }
            yield return new WaitForEndOfFrame();
        }
    }

    public virtual void OnBundleReceived(EventPayload payload)
    {
        RecordReceived(payload);
        EventBus.RemoveListenersOf(this);
        --pending;
        if (onItemDone != null)
            onItemDone(string.Empty);
    }

    // The key of a received file: its directory and its name up to the first '.'.
    protected void RecordReceived(EventPayload payload)
    {
        string key = ReceivedKey(payload.Get<string>(0), payload.Get<string>(1));
        if (pendingVersions.ContainsKey(key))
        {
            lock (receivedKeys)
                receivedKeys.Add(key);
        }
        else
        {
            Debug.Log("BundleGroup: received " + key + ", which this group did not ask for");
        }
    }

    public static string ReceivedKey(string directory, string file)
    {
        file = file ?? string.Empty;
        int dot = file.IndexOf('.');
        return BundleDownloader.VersionKey(directory, dot >= 0 ? file.Substring(0, dot) : file);
    }
}
