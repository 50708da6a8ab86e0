using System;
using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

// The level's timed-event document: the text pack's copy (cached in the
// preferences) or, without one, the copy the level ships. It is answered to
// the catalogue as the storage service answers a stored document, so both
// ways fill it alike; then the events it holds are listed in the log.
public class TimedEventDocument : MonoBehaviour
{
    public const string DocumentId = EventCatalogService.CachedDocumentKey;

    public TextAsset document;

    public void Start()
    {
        Read(GameClock.Now().ToUniversalTime());
    }

    // True when the document was read; a missing, empty or damaged one is
    // named in one error and the catalogue stays as it was.
    public bool Read(DateTime now)
    {
        string text = GameUtility.GetPrefString(DocumentId);
        string source = "the text pack";
        if (string.IsNullOrEmpty(text) && document != null)
        {
            text = document.text;
            source = "the level";
        }
        if (string.IsNullOrEmpty(text))
        {
            Debug.LogError("Timed events: no timed-event document; the race has no events");
            return false;
        }
        if (text.Trim().Length == 0)
        {
            Debug.LogError("Timed events: the timed-event document of " + source + " is empty; the race has no events");
            return false;
        }
        TimedEventCatalog catalog = TimedEventCatalog.Instance;
        // The parser keeps the last good catalogue when a text fails; whether
        // this one was read shows in the replaced window map.
        Dictionary<string, EventWindow> before = catalog.windows;
        catalog.windows = null;
        new EventDocumentCallback().OnSuccess(new List<BackendDocument> { new BackendDocument { id = DocumentId, json = text } });
        if (catalog.windows == null)
        {
            catalog.windows = before;
            return false;
        }
        ListEvents(catalog, now, source);
        return true;
    }

    static void ListEvents(TimedEventCatalog catalog, DateTime now, string source)
    {
        EventWindow[] windows = catalog.GetAllWindows();
        Debug.Log("Timed events: the race holds " + windows.Length + " events, from the document of " + source);
        foreach (EventWindow window in windows)
        {
            string state = window.IsActiveAt(now) ? "running" : window.End < now ? "ended" : "to come";
            Debug.Log(string.Format(CultureInfo.InvariantCulture, "Timed events: event {0} ({1}) from {2} to {3}, {4}",
                                    window.Id, window.Detail, window.Start.ToString(TimedEventCatalog.DateFormat, CultureInfo.InvariantCulture),
                                    window.End.ToString(TimedEventCatalog.DateFormat, CultureInfo.InvariantCulture), state));
        }
    }
}
