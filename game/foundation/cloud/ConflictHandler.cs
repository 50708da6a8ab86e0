using System;
using System.Collections;
using System.Collections.Generic;
using System.Threading;
using Newtonsoft.Json;
using OrvexEngine;

// Handles the plug-in's report that the cloud copy changed: until the player
// has chosen between this device's progress and the cloud's, stored writes
// are held back. Keeping this device's progress pushes every local value to
// the cloud and then writes the saves that were held; taking the cloud's
// rewrites the local store, reloads the save, broadcasts DataReloadedEvent
// (the ownable catalogue refreshes on it), takes the tutorial stage from the
// reloaded save and reloads the menu.
public static class ConflictHandler
{
    public const string DataReloadedEvent = "SaveDataReloaded";

    static string lastConflictJson = string.Empty;
    static bool conflictRoutineRunning;
    static bool pendingConflict;
    static bool writesHeld;
    static bool cloudUnreadable;
    static PersistentDataConflictDelegate conflictDelegate;

    // Reports from another thread wait here for the main thread.
    static readonly object queueLock = new object();
    static readonly List<string> queuedReports = new List<string>();
    static int mainThreadId = Thread.CurrentThread.ManagedThreadId;

    public static bool PendingConflict
    {
        get { return pendingConflict; }
    }

    public static PersistentDataConflictDelegate GetConflictDelegate()
    {
        if (conflictDelegate == null)
        {
            mainThreadId = Thread.CurrentThread.ManagedThreadId;
            conflictDelegate = PersistentDataConflict;
        }
        return conflictDelegate;
    }

    // True (and the write remembered) while a conflict waits for the player.
    internal static bool DropWrite()
    {
        if (pendingConflict)
            writesHeld = true;
        return pendingConflict;
    }

    public static void PersistentDataConflict(string json)
    {
        if (Thread.CurrentThread.ManagedThreadId != mainThreadId)
        {
            lock (queueLock)
                queuedReports.Add(json);
            return;
        }
        lastConflictJson = json;
        cloudUnreadable = false;
        Begin();
    }

    // The cloud holds a copy that does not parse: it is no "no save", the
    // player chooses, and until then nothing goes over it.
    public static void CloudCopyUnreadable()
    {
        if (pendingConflict)
            return;
        Debug.LogError("Cloud save: the cloud's copy " + ConflictChoiceData.UnreadableText +
                       "; it is kept, and this device's saves stay here until the player chooses");
        lastConflictJson = null;
        cloudUnreadable = true;
        Begin();
    }

    static void Begin()
    {
        pendingConflict = true;
        if (conflictRoutineRunning)
            return;
        conflictRoutineRunning = true;
        PersistentCoroutineHost host = PersistentCoroutineHost.Get();
        host.StartCoroutine(ResolveConflict());
    }

    // Called every frame on the main thread by the coroutine host.
    internal static void DeliverQueuedReports()
    {
        string[] reports;
        lock (queueLock)
        {
            if (queuedReports.Count == 0)
                return;
            reports = queuedReports.ToArray();
            queuedReports.Clear();
        }
        foreach (string json in reports)
            PersistentDataConflict(json);
    }

    struct CloudValues
    {
        public int counterA, counterB, notifiedValue;
        public string profileText, selectedItemId;
        public DateTime saveTime;
        public bool damaged;
    }

    // A report that lacks a key still reaches the player (with that value
    // empty), so the conflict can be resolved and writes resume.
    static CloudValues ReadCloudValues(string json)
    {
        var values = new CloudValues();
        Dictionary<string, object> cloud;
        try
        {
            cloud = JsonConvert.DeserializeObject<Dictionary<string, object>>(json) ?? new Dictionary<string, object>();
        }
        catch (Exception e)
        {
            Debug.LogError("Cloud conflict: the report is not a JSON object: " + e.Message);
            cloud = new Dictionary<string, object>();
        }
        var missing = new List<string>();
        values.counterA = Read(missing, SaveKeys.CounterA, () => SavedValueScrambler.GetCloudInt(cloud, SaveKeys.CounterA));
        values.counterB = Read(missing, SaveKeys.CounterB, () => SavedValueScrambler.GetCloudInt(cloud, SaveKeys.CounterB));
        values.notifiedValue = Read(missing, SaveKeys.NotifiedValue,
                                    () => SavedValueScrambler.GetCloudInt(cloud, SaveKeys.NotifiedValue));
        // The save removes a profile text that is null: its absence is that value.
        var absent = new List<string>();
        values.profileText = Read(absent, SaveKeys.ProfileText,
                                  () => SavedValueScrambler.GetCloudString(cloud, SaveKeys.ProfileText));
        string saveTime = Read(missing, SaveKeys.SaveTime, () => SavedValueScrambler.GetCloudString(cloud, SaveKeys.SaveTime));
        DateTime parsed;
        values.saveTime = !string.IsNullOrEmpty(saveTime) && SaveDates.TryParse(saveTime, out parsed) ? parsed : new DateTime(0);
        string selected = Read(missing, SaveKeys.SelectedItemIds,
                               () => SavedValueScrambler.GetCloudString(cloud, SaveKeys.SelectedItemIds));
        values.selectedItemId = Read(missing, SaveKeys.SelectedItemIds, () =>
        {
            string[] ids = string.IsNullOrEmpty(selected) ? new string[2] : JsonConvert.DeserializeObject<string[]>(selected);
            return ids != null && ids.Length > 0 ? ids[0] : null;
        });
        if (missing.Count > 0)
            Debug.LogError("Cloud conflict: the report lacks " + string.Join(", ", missing.ToArray()));
        // No save holds a balance that is negative or no whole number (a
        // text reads as 0 coins once taken): such a copy is offered, never
        // taken unasked.
        var wrong = new List<string>();
        CheckBalance(cloud, SaveKeys.CounterA, values.counterA, missing, wrong);
        CheckBalance(cloud, SaveKeys.CounterB, values.counterB, missing, wrong);
        if (wrong.Count > 0)
            Debug.LogError("Cloud conflict: the cloud's copy holds " + string.Join(", ", wrong.ToArray()) +
                           "; the player is asked");
        values.damaged = missing.Count > 0 || wrong.Count > 0;
        return values;
    }

    const int StoredTextShown = 32;

    static void CheckBalance(Dictionary<string, object> cloud, string key, int value, List<string> missing,
                             List<string> wrong)
    {
        if (missing.Contains(key))
            return;
        int scheme;
        string storedKey = SavedValueScrambler.TryGetCloudScheme(cloud, out scheme) ? SavedValueScrambler.HashedKey(key) : key;
        object stored;
        if (!cloud.TryGetValue(storedKey, out stored))
            return;
        bool whole = stored is long && (long)stored >= int.MinValue && (long)stored <= int.MaxValue;
        if (!whole)
        {
            string text = JsonConvert.SerializeObject(stored);
            if (text.Length > StoredTextShown)
                text = text.Substring(0, StoredTextShown) + "...";
            wrong.Add(key + " " + text + ", which is no whole number");
        }
        else if (value < 0)
        {
            wrong.Add("a negative " + key + " " + value);
        }
    }

    static T Read<T>(List<string> missing, string key, Func<T> read)
    {
        try
        {
            return read();
        }
        catch (Exception)
        {
            if (!missing.Contains(key))
                missing.Add(key);
            return default(T);
        }
    }

    static IEnumerator ResolveConflict()
    {
        while (FoundationServices.ConflictPopup == null || !FoundationServices.ConflictPopup.Exists || !SaveManager.IsLoaded)
            yield return new WaitForEndOfFrame();
        // Both saves as they are now: the latest report, this device's last save.
        bool unreadable = cloudUnreadable;
        CloudValues cloud = unreadable ? new CloudValues { profileText = ConflictChoiceData.UnreadableText, damaged = true }
                                       : ReadCloudValues(lastConflictJson);
        PlayerSaveData local = SaveManager.Data;
        Debug.Log("Cloud conflict: this device " + local.counterA + " / " + local.counterB + ", cloud " + cloud.counterA +
                  " / " + cloud.counterB + ".");
        var choice = new ConflictChoiceData(local.counterA, local.counterB, local.notifiedValue, local.profileText,
                                            local.selectedItemIds[0], local.lastSaveTime, cloud.counterA, cloud.counterB,
                                            cloud.notifiedValue, cloud.profileText, cloud.selectedItemId, cloud.saveTime);
        choice.cloudUnreadable = unreadable;
        choice.cloudDamaged = cloud.damaged;
        yield return PersistentCoroutineHost.Get().StartCoroutine(FoundationServices.ConflictPopup.Show(choice));
        conflictRoutineRunning = false;
        Debug.Log("Cloud conflict: the player has chosen");
        if (choice.choice == ConflictChoiceData.KeepLocal)
        {
            FoundationServices.CloudKeyValue.OverwriteWithLocal();
            pendingConflict = false;
            if (writesHeld)
                SaveManager.SaveEverything();
            writesHeld = false;
            yield break;
        }
        if (unreadable)
        {
            // Nothing readable to take: the copy stays, and so do this device's saves.
            Debug.Log("Cloud save: the cloud's copy that " + ConflictChoiceData.UnreadableText +
                      " is kept; saves stay on this device");
            pendingConflict = false;
            if (writesHeld)
                SaveManager.SaveEverything();
            writesHeld = false;
            yield break;
        }
        // Saves held back meanwhile came from the progress the player gave up.
        writesHeld = false;
        FoundationServices.CloudKeyValue.OverwriteWithUbiquitous(lastConflictJson);
        pendingConflict = false;
        SaveManager.Load();
        while (!SaveManager.IsLoaded)
            yield return new WaitForEndOfFrame();
        EventBus.Broadcast(DataReloadedEvent);
        // Without a tutorial there is no stage to take again.
        if (FoundationServices.TutorialStage != null)
            FoundationServices.TutorialStage.TakeStageFromSave();
        ReloadMenu();
    }

    // The menu's screens were built from the progress the player gave up.
    static void ReloadMenu()
    {
        IMenuReload reload = FoundationServices.MenuReload;
        if (reload == null || !reload.ReloadMenu())
            Debug.LogError("Cloud conflict: no front-end loader to reload the menu");
    }
}
