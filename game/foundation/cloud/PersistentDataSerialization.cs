using OrvexEngine;

// The only way the game writes and reads stored values: every key and value
// passes the save scheme, and every write is dropped while a cloud conflict
// waits for the player's choice (ConflictHandler keeps those saves and writes
// them once the choice is made); while the cloud's copy is first read they
// stay on the device (CloudSaveSwitch writes the save once the read has
// ended).
public static class PersistentDataSerialization
{
    static InitCallbackDelegate initCallbackDelegate;
    static bool availability;
    static bool isInitialised;

    public static bool IsInitialised
    {
        get { return isInitialised; }
    }

    public static bool Availability
    {
        get { return availability; }
    }

    static ICloudKeyValueStore Store
    {
        get { return FoundationServices.CloudKeyValue; }
    }

    // Where writes go: the device's store alone while the cloud's copy is
    // first read.
    static ICloudKeyValueStore WriteStore
    {
        get { return CloudSaveSwitch.HoldWrite() ? CloudSaveSwitch.DeviceStore : Store; }
    }

    public static void SetUp()
    {
        // The host delivers conflict reports that arrive on another thread.
        PersistentCoroutineHost.Get();
        initCallbackDelegate = InitCallback;
        Store.SetUp(initCallbackDelegate, ConflictHandler.GetConflictDelegate());
    }

    public static void InitCallback(bool available)
    {
        Debug.Log("Cloud key-value store set up, available: " + available);
        availability = available;
        isInitialised = true;
    }

    public static void SetInt(string key, int value)
    {
        if (ConflictHandler.DropWrite())
            return;
        SavedValueScrambler.ScrambleInt(ref value);
        SavedValueScrambler.ScrambleKey(ref key);
        WriteStore.SetInt(key, value);
    }

    public static void SetFloat(string key, float value)
    {
        if (ConflictHandler.DropWrite())
            return;
        SavedValueScrambler.ScrambleFloat(ref value);
        SavedValueScrambler.ScrambleKey(ref key);
        WriteStore.SetFloat(key, value);
    }

    public static void SetString(string key, string value)
    {
        if (ConflictHandler.DropWrite())
            return;
        CloudSaveSwitch.Written(key, value);
        SavedValueScrambler.ScrambleString(ref value);
        SavedValueScrambler.ScrambleKey(ref key);
        WriteStore.SetString(key, value);
    }

    // A key the store does not hold reads as 0 whatever the scheme (its
    // unscrambled 0 would otherwise be the mask pattern).
    public static int GetInt(string key)
    {
        SavedValueScrambler.ScrambleKey(ref key);
        if (!PlayerPrefs.HasKey(key))
            return 0;
        int value = Store.GetInt(key);
        SavedValueScrambler.UnscrambleInt(ref value);
        return value;
    }

    // Whether the store holds a value under the key (whatever it reads as).
    public static bool HasStored(string key)
    {
        SavedValueScrambler.ScrambleKey(ref key);
        return PlayerPrefs.HasKey(key);
    }

    public static float GetFloat(string key)
    {
        SavedValueScrambler.ScrambleKey(ref key);
        if (!PlayerPrefs.HasKey(key))
            return 0f;
        float value = (float)Store.GetFloat(key);
        SavedValueScrambler.UnscrambleFloat(ref value);
        return value;
    }

    public static string GetString(string key)
    {
        SavedValueScrambler.ScrambleKey(ref key);
        string value = Store.GetString(key);
        SavedValueScrambler.UnscrambleString(ref value);
        return value;
    }

    public static void SetStringUnscrambled(string key, string value)
    {
        if (ConflictHandler.DropWrite())
            return;
        WriteStore.SetString(key, value);
    }

    public static string GetStringUnscrambled(string key)
    {
        return Store.GetString(key);
    }
}
