using System.Collections;
using OrvexEngine;

// The catalogue's start-up load and the watcher that appends the optional
// second text once it has arrived in the preferences.
public sealed partial class ContentCatalog
{
    // Runs to its end in its first step. A data error in the main text ends
    // it early: the status stays not done and no watcher starts.
    IEnumerator Initialize()
    {
        ContentCatalogSlots.Fill();
        // A restart of the loader runs this again; a second subscription
        // would count every objective's points twice.
        EventBus.RemoveListenersOf(this);
        EventBus.AddListener(ObjectiveCompletedEvent, this, OnObjectiveCompleted);
        EventBus.AddListener(MissionEvent, this, OnMissionEvent);
        string mainText = GameUtility.GetPrefString(MainTextKey);
        LoadFromText(mainText, false);
        if (CoroutineScheduler.Exists)
            CoroutineScheduler.Instance.StartCoroutine(WatchForAppendix());
        else
            Debug.LogError("ContentCatalog: no coroutine scheduler; the appendix text is not watched");
        SetStatus(true, true, string.Empty);
        EventBus.Broadcast(CatalogLoadedEvent);
        yield break;
    }

    // Waits once for the pending text requests to settle, then looks for the
    // appendix at the end of every frame and loads it exactly once.
    public IEnumerator WatchForAppendix()
    {
        bool loaded = false;
        while (!GameUtility.Instance.IsIdle())
            yield return new WaitForEndOfFrame();
        while (!loaded)
        {
            string appendix = GameUtility.GetPrefString(AppendixTextKey);
            if (!string.IsNullOrEmpty(appendix))
            {
                LoadFromText(appendix, true);
                EventBus.Broadcast(AppendixLoadedEvent);
                loaded = true;
            }
            yield return new WaitForEndOfFrame();
        }
    }
}
