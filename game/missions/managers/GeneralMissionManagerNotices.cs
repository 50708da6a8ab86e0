using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The notices that follow a completed objective: each pending unlock notice
// in turn, each followed by the boxes notice while boxes wait.
public sealed partial class GeneralMissionManager
{
    bool showingNotices;

    // A race has started since the menu last showed: its launch may have
    // granted a content reward, whose notice is due back on the menu. Each
    // scene has its own manager, so the mark outlives them.
    public static bool RaceSinceMenu { get; set; }

    // The menu shows again: after a race, the notices its launch left.
    public void ShowNoticesAfterRace()
    {
        if (!RaceSinceMenu)
            return;
        RaceSinceMenu = false;
        int pending = Data.pendingUnlockNotices.Count;
        if (pending > 0)
            Debug.Log("GeneralMissionManager: back from a race, " + pending + " unlock notices pending");
        ShowPendingUnlockNotices();
    }

    // Starts the pending notices unless they are being shown: the list is
    // walked by one routine, so no notice opens twice.
    public void ShowPendingUnlockNotices()
    {
        if (!showingNotices && Data.pendingUnlockNotices.Count > 0)
            StartCoroutine(ShowNoticesOnce());
    }

    IEnumerator ShowNoticesOnce()
    {
        showingNotices = true;
        try
        {
            yield return StartCoroutine(ShowUnlockNotices());
        }
        finally
        {
            showingNotices = false;
        }
    }

    // A notice whose popup could not be shown stays pending; one the popup
    // left on the list is taken off here, so every notice is shown once.
    public IEnumerator ShowUnlockNotices()
    {
        while (Data.pendingUnlockNotices.Count > 0)
        {
            // An objective met mid-race waits for the race's end: shown then,
            // the notice stopped the race and its button left it for the
            // rider screen.
            while (MissionServices.RaceExists && MissionServices.Race.Racing)
                yield return null;
            if (!PopupManager.Exists)
            {
                Debug.LogWarning("GeneralMissionManager: no popup manager for the unlock notices");
                yield break;
            }
            string item = Data.pendingUnlockNotices[0];
            PopupDescriptor request = MissionServices.UnlockNoticeRequest(item);
            yield return PopupManager.Instance.Show(request);
            // The popup manager has named why it showed nothing.
            if (request.result == 0)
            {
                Debug.Log("GeneralMissionManager: the unlock notice of " + item + " was not shown; it stays pending");
                yield break;
            }
            List<string> pending = Data.pendingUnlockNotices;
            if (pending.Count > 0 && pending[0] == item)
            {
                pending.RemoveAt(0);
                SaveManager.Save();
            }
            yield return StartCoroutine(ShowBonusPopup());
            yield return new WaitForEndOfFrame();
        }
    }

    // The boxes notice, while boxes of the bonus pool wait or, once the box
    // tables are read, boxes of the normal pool.
    public IEnumerator ShowBonusPopup()
    {
        bool boxTables = MysteryBoxManager.Instance.GetLoadResponse().done;
        if (!((boxTables && Data.BoxesOfTypeZero > 0) || Data.BoxesOfTypeOne > 0) || !PopupManager.Exists)
            yield break;
        yield return PopupManager.Instance.Show(MissionServices.BoxesNoticeRequest(), 0f, 0f, 0f, false, gameObject);
    }
}
