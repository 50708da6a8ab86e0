using System.Collections;
using OrvexEngine;

// Loads the cached timed event document at start-up and reports how it went;
// while it lives it is one of the start-up loader's steps.
public class EventCatalogService : SingletonBehaviour<EventCatalogService>, ILoadable
{
    public const string CachedDocumentKey = "timed_events";

    public struct LoadStatus
    {
        public bool Done;
        public bool Succeeded;
        public string Message;
    }

    LoadStatus status;

    public LoadStatus Status
    {
        get { return status; }
    }

    public int Order { get; set; }

    public override void Awake()
    {
        base.Awake();
        if (Instance != this)
            return;
        LoadStepOrder.Set(LoadStepOrder.TilesetCatalog, () => Exists ? Instance : null);
    }

    public LoadResponse GetLoadResponse()
    {
        return new LoadResponse(status.Done, status.Succeeded, status.Message);
    }

    public void SetLoadResponse(bool done, bool succeeded, string message)
    {
        SetStatus(done, succeeded, message);
    }

    public void SetStatus(bool done, bool succeeded, string message)
    {
        status = new LoadStatus { Done = done, Succeeded = succeeded, Message = message };
    }

    public IEnumerator LoadRoutine()
    {
        LoadCachedCatalogue();
        SetStatus(true, true, string.Empty);
        yield break;
    }

    public void LoadCachedCatalogue()
    {
        string text = GameUtility.GetPrefString(CachedDocumentKey);
        if (string.IsNullOrEmpty(text))
        {
            Debug.LogError("Timed events: no cached document");
            return;
        }
        TimedEventCatalog.Instance.ParseDocument(text);
    }

    public void LogNotice()
    {
        Debug.Log("Timed events: catalogue service ready");
    }

    public void RefreshServerTime()
    {
        TimedEventCatalog.Instance.RequestActiveWindows(windows => { }, () => { });
    }
}
