using System.Runtime.InteropServices;

// The key-value store plug-in's exported functions, resolved against the
// player. The callbacks are kept here so the collector never frees what the
// native side still calls.
public sealed class NativeCloudKeyValueStore : ICloudKeyValueStore
{
    [DllImport("__Internal")] static extern void _SetUpiCloud(InitCallbackDelegate initCallback,
                                                              PersistentDataConflictDelegate conflictCallback);
    [DllImport("__Internal")] static extern int _GetAvailability();
    [DllImport("__Internal")] static extern void _SetString(string key, string value);
    [DllImport("__Internal")] static extern string _GetString(string key);
    [DllImport("__Internal")] static extern void _SetInt(string key, int value);
    [DllImport("__Internal")] static extern int _GetInt(string key);
    [DllImport("__Internal")] static extern void _SetFloat(string key, double value);
    [DllImport("__Internal")] static extern double _GetFloat(string key);
    [DllImport("__Internal")] static extern void _OverwriteWithLocal();
    [DllImport("__Internal")] static extern void _OverwriteWithUbiquitous(string json);

    static InitCallbackDelegate s_InitCallback;
    static PersistentDataConflictDelegate s_ConflictCallback;

    public void SetUp(InitCallbackDelegate initCallback, PersistentDataConflictDelegate conflictCallback)
    {
        s_InitCallback = initCallback;
        s_ConflictCallback = conflictCallback;
        _SetUpiCloud(s_InitCallback, s_ConflictCallback);
    }

    public void SetInt(string key, int value) { _SetInt(key, value); }
    public void SetFloat(string key, double value) { _SetFloat(key, value); }
    public void SetString(string key, string value) { _SetString(key, value); }
    public int GetInt(string key) { return _GetInt(key); }
    public double GetFloat(string key) { return _GetFloat(key); }
    public string GetString(string key) { return _GetString(key); }
    public bool GetAvailability() { return _GetAvailability() != 0; }
    public void OverwriteWithLocal() { _OverwriteWithLocal(); }
    public void OverwriteWithUbiquitous(string json) { _OverwriteWithUbiquitous(json); }
}
