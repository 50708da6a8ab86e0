using System.Collections.Generic;
using Newtonsoft.Json;
using OrvexEngine;

// One timed-event result: the event's name, its reward and the result;
// taking the reward records the event as collected so that it is never
// offered again.
public class EventRewardRow : BaseBehaviour
{
    public const string EnteredListKey = "timed_events_entered";
    public const string CollectedListKey = "timed_events_collected";

    public TextLabel eventLabel;
    public TextLabel rewardLabel;
    public TextLabel valueLabel;
    public UIItem takeButton;
    public string windowId;
    public int value;
    bool taken;

    public void SetEntry(string window, int result)
    {
        windowId = window;
        value = result;
    }

    // The event's name (as its card shows it), the reward's own text (the
    // text key of its first part) and the result; a reward with no text
    // shows none.
    public void Refresh()
    {
        string[] names = TimedEventCatalog.GetAssetNames(value, windowId);
        string reward = names.Length > 0 ? names[0] : string.Empty;
        if (eventLabel != null)
            eventLabel.Text = EventName(windowId);
        if (rewardLabel != null)
            rewardLabel.Text = RewardText(reward);
        if (valueLabel != null)
            valueLabel.Text = PlayerNumbers.Whole(value);
        if (takeButton != null)
            takeButton.onClick = clicked => Take();
        Debug.Log("EventRewardRow: " + windowId + " result " + value + " earns " + reward);
    }

    // An event the catalogue does not have has no name to show.
    static string EventName(string window)
    {
        foreach (EventWindow known in TimedEventCatalog.Instance.GetAllWindows())
            if (known.Id == window)
                return known.Title();
        return string.Empty;
    }

    static string RewardText(string reward)
    {
        OwnableEntry entry = OwnableCatalog.Instance != null ? OwnableCatalog.Instance.TryGetEntry(reward) : null;
        string key = entry != null && entry.Variants != null && entry.Variants.Count > 0 ? entry.Variants[0].Text3 : null;
        if (string.IsNullOrEmpty(key))
        {
            Debug.LogError("EventRewardRow: the reward " + reward + " has no text");
            return string.Empty;
        }
        return LocalizationStringTable.Instance.GetString(key);
    }

    // Grants once per event, however often it is tapped. The same reward
    // earned in another event is granted again: the collected list, not
    // ownership, says what was taken.
    public bool Take()
    {
        List<string> collected = ReadList(CollectedListKey);
        if (taken || collected.Contains(windowId))
            return false;
        string[] names = TimedEventCatalog.GetAssetNames(value, windowId);
        OwnableEntry entry = OwnableCatalog.Instance != null && names.Length > 0 ? OwnableCatalog.Instance.TryGetEntry(names[0]) : null;
        if (entry == null)
            return false;
        taken = true;
        collected.Add(windowId);
        PersistentDataSerialization.SetString(CollectedListKey, JsonConvert.SerializeObject(collected));
        OwnableCatalog.Instance.Grant(entry, false);
        Debug.Log("EventRewardRow: " + entry.Id + " of " + windowId + " taken");
        if (takeButton != null)
            takeButton.gameObject.SetActive(false);
        return true;
    }

    // A stored list of ids; empty when absent or unreadable.
    public static List<string> ReadList(string key)
    {
        string text = PersistentDataSerialization.GetString(key);
        if (string.IsNullOrEmpty(text))
            return new List<string>();
        try
        {
            return JsonConvert.DeserializeObject<List<string>>(text) ?? new List<string>();
        }
        catch (JsonException)
        {
            Debug.LogError("Timed events: the stored list " + key + " does not parse");
            return new List<string>();
        }
    }
}
