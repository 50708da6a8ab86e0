using System.Globalization;
using Newtonsoft.Json.Linq;
using OrvexEngine;

// The key-value store without a cloud account: every value lives in the
// device's preferences store only, and the cloud is reported unavailable, so
// no conflict ever arrives. It stands until a native plug-in with a cloud
// mirror fills the slot.
public sealed class LocalKeyValueStore : ICloudKeyValueStore
{
    public void SetUp(InitCallbackDelegate initCallback, PersistentDataConflictDelegate conflictCallback)
    {
        initCallback(false);
    }

    public void SetInt(string key, int value) { DevicePreferences.SetInt(key, value); }

    // Kept as text: the preferences store holds single-precision floats only.
    public void SetFloat(string key, double value)
    {
        DevicePreferences.SetString(key, value.ToString("R", CultureInfo.InvariantCulture));
    }

    public void SetString(string key, string value)
    {
        if (value == null)
            PlayerPrefs.DeleteKey(key);
        else
            DevicePreferences.SetString(key, value);
    }

    public int GetInt(string key) { return PlayerPrefs.GetInt(key, 0); }

    public double GetFloat(string key)
    {
        double value;
        return double.TryParse(PlayerPrefs.GetString(key, "0"), NumberStyles.Float, CultureInfo.InvariantCulture, out value)
                   ? value
                   : 0.0;
    }

    public string GetString(string key) { return PlayerPrefs.HasKey(key) ? PlayerPrefs.GetString(key, null) : null; }

    public bool GetAvailability() { return false; }

    public void OverwriteWithLocal() {}

    public void OverwriteWithUbiquitous(string json)
    {
        JObject values;
        try
        {
            values = JObject.Parse(json);
        }
        catch (System.Exception)
        {
            Debug.LogError("Cloud values are not a JSON object; nothing was written");
            return;
        }
        foreach (var member in values.Properties())
        {
            switch (member.Value.Type)
            {
            case JTokenType.Integer: SetInt(member.Name, (int)(long)member.Value); break;
            case JTokenType.Float: SetFloat(member.Name, (double)member.Value); break;
            case JTokenType.String: SetString(member.Name, (string)member.Value); break;
            }
        }
    }
}
