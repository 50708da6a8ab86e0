using System.Runtime.InteropServices;

// The native key-value plug-in's exported functions, resolved against the player.
public sealed class NativeCloudKeyValueStore : ICloudKeyValueStore
{
    [DllImport("__Internal")] static extern void _SetUpiCloud(InitCallbackDelegate init, PersistentDataConflictDelegate conflict);
    [DllImport("__Internal")] static extern void _SetInt(string key, int value);
    [DllImport("__Internal")] static extern void _SetFloat(string key, double value);
    [DllImport("__Internal")] static extern void _SetString(string key, string value);
    [DllImport("__Internal")] static extern int _GetInt(string key);
    [DllImport("__Internal")] static extern double _GetFloat(string key);
    [DllImport("__Internal")] static extern string _GetString(string key);
    [DllImport("__Internal")] [return: MarshalAs(UnmanagedType.I1)] static extern bool _GetAvailability();
    [DllImport("__Internal")] static extern void _OverwriteWithLocal();
    [DllImport("__Internal")] static extern void _OverwriteWithUbiquitous(string json);

    public void SetUp(InitCallbackDelegate initCallback, PersistentDataConflictDelegate conflictCallback)
    {
        _SetUpiCloud(initCallback, conflictCallback);
    }

    public void SetInt(string key, int value) { _SetInt(key, value); }
    public void SetFloat(string key, double value) { _SetFloat(key, value); }
    public void SetString(string key, string value) { _SetString(key, value); }
    public int GetInt(string key) { return _GetInt(key); }
    public double GetFloat(string key) { return _GetFloat(key); }
    public string GetString(string key) { return _GetString(key); }
    public bool GetAvailability() { return _GetAvailability(); }
    public void OverwriteWithLocal() { _OverwriteWithLocal(); }
    public void OverwriteWithUbiquitous(string json) { _OverwriteWithUbiquitous(json); }
}
