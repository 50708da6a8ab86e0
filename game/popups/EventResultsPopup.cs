using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The player's results in timed events that have ended and are not yet
// collected, one row each; a message instead when there are none or the
// backend cannot be reached.
public class EventResultsPopup : MenuPanel
{
    public const string NoConnectionKey = "event_results_offline";
    public const string BackendErrorKey = "event_results_error";
    public const string NothingNewKey = "event_results_none";
    public const float RowSpacing = 11.0f;
    // Whether the device reports a network; a host whose backend is on the
    // machine itself says so here.
    public static Func<bool> NetworkReachable = () => GameUtility.NetworkReachable();

    public GameObject loadingObject;
    public GameObject messageRoot;
    public GameObject topAnchor;
    public ScrollArea scrollArea;
    public GameObject rowParent;
    public string rowPrefabPath = "Popups/EventRewardRow";
    public List<EventScore> receivedResults = new List<EventScore>();
    public int expectedCount;
    public int completedCount;
    public int shownRows;

    public override void SetArguments(EventPayload arguments)
    {
        SetActive(loadingObject, true);
        SetActive(messageRoot, false);
        if (scrollArea != null && topAnchor != null)
            scrollArea.VisibleLength = Mathf.Abs(topAnchor.transform.position.y) + Mathf.Abs(scrollArea.transform.position.y);
        StartCoroutine(Load());
    }

    static void SetActive(GameObject target, bool on)
    {
        if (target != null)
            target.SetActive(on);
    }

    IEnumerator Load()
    {
        yield return new WaitForSeconds(0.5f);
        if (!NetworkReachable())
            ShowMessage(NoConnectionKey);
        else
            BackendTimedEvents.Current.RequestServerTime(OnServerTime, () => ShowMessage(BackendErrorKey));
    }

    public void OnServerTime(DateTime now)
    {
        List<string> entered = EventRewardRow.ReadList(EventRewardRow.EnteredListKey);
        List<string> collected = EventRewardRow.ReadList(EventRewardRow.CollectedListKey);
        var candidates = new List<string>();
        foreach (string id in entered)
            if (!collected.Contains(id) && !candidates.Contains(id))
                candidates.Add(id);
        var due = new List<string>();
        EventWindow[] windows = TimedEventCatalog.Instance.GetAllWindows();
        foreach (string id in candidates)
            foreach (EventWindow window in windows)
                if (window.Id == id && (window.End - now).TotalMilliseconds <= 0)
                    due.Add(id);
        expectedCount = due.Count;
        if (due.Count == 0)
        {
            ShowMessage(NothingNewKey);
            return;
        }
        foreach (string id in due)
            BackendTimedEvents.Current.RequestEventResults(id, OnResultReceived, OnResultFailed);
    }

    public void OnResultReceived(List<EventScore> scores)
    {
        if (scores != null)
            receivedResults.AddRange(scores);
        CountAnswer();
    }

    public void OnResultFailed()
    {
        CountAnswer();
    }

    void CountAnswer()
    {
        ++completedCount;
        if (expectedCount <= 0 || completedCount != expectedCount)
            return;
        var kept = new List<EventScore>();
        foreach (EventScore score in receivedResults)
        {
            string[] names = TimedEventCatalog.GetAssetNames(score.Value, score.WindowId);
            if (names.Length > 0 && OwnableCatalog.Instance != null && OwnableCatalog.Instance.TryGetEntry(names[0]) != null)
                kept.Add(score);
        }
        if (kept.Count == 0)
            ShowMessage(NothingNewKey);
        else
            ShowRows(kept);
    }

    void ShowRows(List<EventScore> kept)
    {
        SetActive(loadingObject, false);
        GameObject prefab = LoadRowPrefab();
        if (prefab != null && prefab.GetComponent<EventRewardRow>() != null)
        {
            for (int i = 0; i < kept.Count; ++i)
            {
                var made = (GameObject)Instantiate(prefab);
                if (rowParent != null)
                    made.transform.parent = rowParent.transform;
                made.transform.localPosition = Vector3.down * (i * RowSpacing);
                EventRewardRow row = made.GetComponent<EventRewardRow>();
                row.SetEntry(kept[i].WindowId, kept[i].Value);
                row.Refresh();
                ++shownRows;
            }
        }
        else
        {
            Debug.LogError("EventResultsPopup: no row prefab at " + rowPrefabPath);
        }
        if (scrollArea != null)
            scrollArea.ContentLength = RowSpacing * kept.Count;
    }

    protected virtual GameObject LoadRowPrefab()
    {
        return Resources.Load(rowPrefabPath) as GameObject;
    }

    public void ShowMessage(string key)
    {
        SetActive(loadingObject, false);
        SetActive(messageRoot, true);
        if (messageRoot != null)
            foreach (LocalizedTextMesh text in messageRoot.GetComponentsInChildren<LocalizedTextMesh>(true))
            {
                // A template text shows the key's text; a plain one shows what it is given.
                LocalizedTemplateText template = text as LocalizedTemplateText;
                if (template != null)
                    template.SetKey(key);
                else
                    text.Key = key;
            }
    }

    public override void Close(EventPayload result)
    {
        accepted = true;
    }
}
