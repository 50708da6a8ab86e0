using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The plug-in channel's category group: its bundles by category, with a
// count per category that calls onCategoryComplete when it runs out.
public class CategoryBundleGroup : BundleGroup
{
    Action<string> onCategoryComplete;
    public readonly Dictionary<string, List<BundleEntry>> byCategory = new Dictionary<string, List<BundleEntry>>();
    readonly Dictionary<string, int> categoryCounts = new Dictionary<string, int>();

    public void SetOnCategoryComplete(Action<string> action)
    {
        onCategoryComplete = action;
    }

    public void AddToCategory(string category, BundleEntry entry)
    {
        List<BundleEntry> list;
        if (!byCategory.TryGetValue(category, out list))
        {
            list = new List<BundleEntry>();
            byCategory[category] = list;
        }
        list.Add(entry);
    }

    public override IEnumerator Download()
    {
        PersistentCoroutineHost.Get().StartCoroutine(ProcessReceived());
        foreach (KeyValuePair<string, List<BundleEntry>> category in byCategory)
        {
            if (!categoryCounts.ContainsKey(category.Key))
                categoryCounts[category.Key] = category.Value.Count;
            foreach (BundleEntry entry in category.Value)
            {
                if (entry.requested || entry.failed)
                    continue;
                var categoryEntry = entry as CategoryBundleEntry;
                string keyGroup = categoryEntry != null ? categoryEntry.category : entry.group;
                foreach (object step in Request(entry, keyGroup))
                    yield return step;
            }
        }
        foreach (object step in Finish())
            yield return step;
    }

    // Keeps listening: every further file of a counted-out category
    // completes it again.
    public override void OnBundleReceived(EventPayload payload)
    {
        Debug.Log("CategoryBundleGroup: received a bundle");
        --pending;
        if (onItemDone != null)
            onItemDone(string.Empty);
        string directory = payload.Get<string>(0);
        int count;
        if (directory != null && categoryCounts.TryGetValue(directory, out count))
        {
            categoryCounts[directory] = --count;
            if (count < 1 && onCategoryComplete != null)
                onCategoryComplete(directory);
        }
        RecordReceived(payload);
    }
}
