using System.Collections.Generic;
using System.Globalization;
using Newtonsoft.Json;
using OrvexEngine;

namespace Game.Tests
{
    // The cloud key-value plug-in for tests: the engine's preferences store as
    // the local store, a dictionary as the cloud mirror. ChangeFromOutside
    // plays a change made on another device.
    public sealed class TestCloudKeyValueStore : ICloudKeyValueStore
    {
        public readonly Dictionary<string, object> cloud = new Dictionary<string, object>();
        public bool available = true;
        public int setUpCount;
        PersistentDataConflictDelegate conflict;

        public void SetUp(InitCallbackDelegate initCallback, PersistentDataConflictDelegate conflictCallback)
        {
            ++setUpCount;
            conflict = conflictCallback;
            initCallback(available);
        }

        public void SetInt(string key, int value)
        {
            if (available)
                cloud[key] = (long)value;
            PlayerPrefs.SetInt(key, value);
            localKinds[key] = 'i';
        }

        public void SetFloat(string key, double value)
        {
            if (available)
                cloud[key] = value;
            PlayerPrefs.SetString(key, value.ToString("R", CultureInfo.InvariantCulture));
            localKinds[key] = 'f';
        }

        public void SetString(string key, string value)
        {
            if (value == null)
            {
                cloud.Remove(key);
                PlayerPrefs.DeleteKey(key);
                localKinds.Remove(key);
                return;
            }
            if (available)
                cloud[key] = value;
            PlayerPrefs.SetString(key, value);
            localKinds[key] = 's';
        }

        public int GetInt(string key)
        {
            return PlayerPrefs.GetInt(key, 0);
        }

        public double GetFloat(string key)
        {
            double value;
            return double.TryParse(PlayerPrefs.GetString(key, "0"), NumberStyles.Float, CultureInfo.InvariantCulture, out value)
                       ? value
                       : 0.0;
        }

        public string GetString(string key)
        {
            return PlayerPrefs.HasKey(key) ? PlayerPrefs.GetString(key, null) : null;
        }

        public bool GetAvailability()
        {
            return available;
        }

        public int overwriteWithLocalCount;

        // What kind of value each local key holds, as the local store would know.
        readonly Dictionary<string, char> localKinds = new Dictionary<string, char>();

        public void OverwriteWithLocal()
        {
            ++overwriteWithLocalCount;
            foreach (KeyValuePair<string, char> entry in localKinds)
            {
                if (entry.Value == 'i')
                    cloud[entry.Key] = (long)GetInt(entry.Key);
                else if (entry.Value == 'f')
                    cloud[entry.Key] = GetFloat(entry.Key);
                else
                    cloud[entry.Key] = GetString(entry.Key);
            }
        }

        public void OverwriteWithUbiquitous(string json)
        {
            foreach (KeyValuePair<string, object> member in JsonConvert.DeserializeObject<Dictionary<string, object>>(json))
            {
                cloud[member.Key] = member.Value;
                if (member.Value is long)
                    SetInt(member.Key, (int)(long)member.Value);
                else if (member.Value is double)
                    SetFloat(member.Key, (double)member.Value);
                else
                    SetString(member.Key, (string)member.Value);
            }
        }

        // The cloud's entries as the plug-in reports them.
        public string CloudJson()
        {
            return JsonConvert.SerializeObject(cloud, Formatting.Indented);
        }

        public void ChangeFromOutside(string json)
        {
            conflict(json);
        }
    }
}
