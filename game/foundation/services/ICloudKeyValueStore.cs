// The cloud key-value plug-in: reads come from the device's local preferences
// store; writes go there and, while the cloud account is available, to the
// cloud store too. Cloud changes arrive through the conflict callback.
public interface ICloudKeyValueStore
{
    // Calls initCallback with the availability before returning.
    void SetUp(InitCallbackDelegate initCallback, PersistentDataConflictDelegate conflictCallback);
    void SetInt(string key, int value);
    void SetFloat(string key, double value);
    // A null value removes the key.
    void SetString(string key, string value);
    // Missing keys read as 0, 0.0 and null.
    int GetInt(string key);
    double GetFloat(string key);
    string GetString(string key);
    bool GetAvailability();
    // Copies every local value to the cloud store.
    void OverwriteWithLocal();
    // Writes every member of the JSON object to both stores.
    void OverwriteWithUbiquitous(string json);
}
