using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using Newtonsoft.Json;
using OrvexEngine;

// Makes the key-value plug-in with its cloud mirror the game's store once
// the player is signed in and a conflict popup is there to ask. The save
// loaded from the device is first written once in the plug-in's own forms
// (its floats are numbers, the local store's were texts) while the plug-in
// has no cloud yet; then the plug-in is set up with the account and reads
// the cloud's copy. Until that read has ended, writes stay on the device:
// one sent before would lay this device's values over a cloud save nobody
// has seen (the plug-in itself sends nothing before a read has reached the
// cloud, however long that takes). When the cloud held nothing new the
// whole save is written, which is how an existing local save first reaches
// the cloud; a cloud save that differs reaches the conflict handler, which asks the player. The save
// times this device wrote to the cloud store are kept on the device (not in
// the cloud), so a cloud save that is one of them is known to be this
// device's own: nobody else has written since.
public static class CloudSaveSwitch
{
    // The device's own preferences, never copied to the cloud.
    public const string SentSaveTimesKey = "cloudSaveSentTimes";
    public const int SentSaveTimesKept = 32;
    // A cloud that never answers the read does not hold the saves longer.
    public static float ReadTimeoutSeconds = 15f;

    [DllImport("__Internal")] static extern int _CloudKeyValueFirstRead();
    [DllImport("__Internal")] static extern int _CloudKeyValueUnsent();

    // The plug-in's first-read states.
    public const int ReadPending = 0, ReadDone = 1, ReadFailed = 2, ReadUnreadable = 3;

    static bool started;
    static bool holding;
    static bool writesHeld;
    static bool deviceHadNoSave;
    static bool switched;
    static bool noCloud;

    public static bool Started { get { return started; } }

    // True when this device's save was made on this run (nothing of its own
    // to set against a cloud save).
    public static bool DeviceHadNoSave { get { return deviceHadNoSave; } }

    // Tests replace the plug-in's read state and the store it switches to.
    public static Func<int> FirstRead = () => _CloudKeyValueFirstRead();
    public static Func<ICloudKeyValueStore> MakeStore = () => new NativeCloudKeyValueStore();
    public static Func<bool> CloudHasUnsent = () => _CloudKeyValueUnsent() != 0;

    // Whether this device's saves so far are in the cloud (or there is no
    // account to save to): what is erased elsewhere once it is saved (a
    // mailbox gift) waits for this. Before the switch has begun nothing of
    // this device's is known to be there.
    public static bool SaveInCloud()
    {
        if (noCloud)
            return true;
        if (!started)
            return false;
        return switched && !holding && !ConflictHandler.PendingConflict && FirstRead() == ReadDone && !CloudHasUnsent();
    }

    // Once per process: waits for the sign-in, the popup and the loaded save.
    public static void Begin(Func<bool> signedIn)
    {
        if (started || signedIn == null)
            return;
        started = true;
        PersistentCoroutineHost.Get().StartCoroutine(SwitchRoutine(signedIn));
    }

    // The device's preferences alone, for the writes made while the cloud's
    // copy is read (the plug-in's own forms follow once it has been).
    public static readonly ICloudKeyValueStore DeviceStore = new LocalKeyValueStore();

    // True (and the write remembered) while the cloud's copy is being read.
    internal static bool HoldWrite()
    {
        if (holding)
            writesHeld = true;
        return holding;
    }

    static IEnumerator SwitchRoutine(Func<bool> signedIn)
    {
        while (!signedIn() || !SaveManager.IsLoaded || FoundationServices.ConflictPopup == null ||
               !FoundationServices.ConflictPopup.Exists)
            yield return null;
        deviceHadNoSave = SaveManager.WasFirstStart;
        FoundationServices.CloudKeyValue = MakeStore();
        SaveManager.CopyEverything();
        holding = true;
        writesHeld = false;
        PersistentDataSerialization.SetUp();
        switched = PersistentDataSerialization.Availability;
        if (!PersistentDataSerialization.Availability)
        {
            holding = false;
            noCloud = true;
            Debug.Log("Cloud save: no account to save to; the save stays on this device");
            yield break;
        }
        float until = Time.realtimeSinceStartup + ReadTimeoutSeconds;
        int state = FirstRead();
        while (state == ReadPending && Time.realtimeSinceStartup < until)
        {
            yield return null;
            state = FirstRead();
        }
        holding = false;
        bool held = writesHeld;
        writesHeld = false;
        if (state == ReadUnreadable)
        {
            // The player chooses; keeping this device's save replaces the copy.
            ConflictHandler.CloudCopyUnreadable();
            if (held)
                ConflictHandler.DropWrite();
            yield break;
        }
        if (state != 1)
            Debug.LogWarning("Cloud save: the cloud's copy could not be read; saves stay on this device until it is");
        if (ConflictHandler.PendingConflict)
        {
            // The save is written again once the player keeps this device's.
            if (held)
                ConflictHandler.DropWrite();
            yield break;
        }
        if (state == 1)
            Debug.Log("Cloud save: the cloud held no save of this account; this device's is copied there");
        if (state == 1 || held)
            SaveManager.CopyEverything();
        if (state == 1)
            yield break;
        // The plug-in keeps every write from the cloud until a read reaches
        // it (and offers a cloud save it finds then); a cloud that held none
        // gets the whole save.
        while ((state = FirstRead()) != ReadDone && state != ReadUnreadable)
            yield return null;
        if (state == ReadUnreadable)
        {
            ConflictHandler.CloudCopyUnreadable();
            yield break;
        }
        if (ConflictHandler.PendingConflict)
            yield break;
        Debug.Log("Cloud save: the cloud's copy was read at last; this device's save is copied there");
        SaveManager.CopyEverything();
    }

    // Told of every stored text the cloud store took.
    internal static void Written(string key, string value)
    {
        if (switched && key == SaveKeys.SaveTime && !string.IsNullOrEmpty(value))
            RecordSent(value);
    }

    // The stored save, as it goes to the cloud when this device's is kept.
    public static void RecordStoredSave()
    {
        string saveTime = PersistentDataSerialization.GetString(SaveKeys.SaveTime);
        if (!string.IsNullOrEmpty(saveTime))
            RecordSent(saveTime);
    }

    // A save of this device that went (or goes) to the cloud with this time.
    public static void RecordSent(DateTime saveTime)
    {
        RecordSent(SaveDates.Format(saveTime));
    }

    static void RecordSent(string saveTime)
    {
        List<string> times = SentTimes();
        times.Remove(saveTime);
        times.Add(saveTime);
        if (times.Count > SentSaveTimesKept)
            times.RemoveRange(0, times.Count - SentSaveTimesKept);
        DevicePreferences.SetString(SentSaveTimesKey, JsonConvert.SerializeObject(times));
    }

    // Whether a cloud save with this time is one this device wrote.
    public static bool IsOwnSave(DateTime cloudSaveTime)
    {
        foreach (string text in SentTimes())
        {
            DateTime time;
            if (SaveDates.TryParse(text, out time) && time == cloudSaveTime)
                return true;
        }
        return false;
    }

    static List<string> SentTimes()
    {
        try
        {
            return JsonConvert.DeserializeObject<List<string>>(PlayerPrefs.GetString(SentSaveTimesKey, "[]")) ??
                   new List<string>();
        }
        catch (JsonException)
        {
            return new List<string>();
        }
    }

    // Tests only.
    public static void ResetForTests()
    {
        switched = false;
        noCloud = false;
        started = false;
        holding = false;
        writesHeld = false;
        deviceHadNoSave = false;
        ReadTimeoutSeconds = 15f;
        FirstRead = () => _CloudKeyValueFirstRead();
        MakeStore = () => new NativeCloudKeyValueStore();
        CloudHasUnsent = () => _CloudKeyValueUnsent() != 0;
    }
}
