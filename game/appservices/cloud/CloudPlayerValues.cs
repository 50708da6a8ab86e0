using System;
using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

// The player's own values that the cloud keeps for the account (the
// matchmaking service's attributes), read one by its key. A key the account
// holds no value for reads 0: nothing counted yet. Not signed in, a failed
// read or a value that is no whole number fails, each named in the log.
public static class CloudPlayerValues
{
    // (read, failed): the account's values, once, in the cloud manager's update.
    public static Action<Action<Dictionary<string, object>>, Action> ReadAll = ReadFromTheCloud;
    public static Func<bool> SignedIn = () => RewardedAdsManager.Exists && RewardedAdsManager.Instance.IsLoggedIn();

    public static void Request(string key, Action<int> received, Action failed)
    {
        if (!SignedIn())
        {
            Debug.Log("Player values: " + key + " needs the cloud, which is not signed in");
            failed();
            return;
        }
        ReadAll(values =>
        {
            object value;
            if (values == null || !values.TryGetValue(key, out value) || value == null)
            {
                received(0);
                return;
            }
            int count;
            if (!WholeNumber(value, out count))
            {
                Debug.LogError("Player values: the cloud's " + key + " is no whole number: " + value);
                failed();
                return;
            }
            received(count);
        }, () =>
        {
            Debug.LogError("Player values: the cloud did not answer " + key);
            failed();
        });
    }

    static bool WholeNumber(object value, out int count)
    {
        count = 0;
        double number;
        if (value is string || value is bool)
            return false;
        try
        {
            number = Convert.ToDouble(value, CultureInfo.InvariantCulture);
        }
        catch (Exception)
        {
            return false;
        }
        if (double.IsNaN(number) || number != Math.Floor(number) || number < int.MinValue || number > int.MaxValue)
            return false;
        count = (int)number;
        return true;
    }

    static void ReadFromTheCloud(Action<Dictionary<string, object>> read, Action failed)
    {
        HalveryOfflineMatchmaker.Initialize();
        HalveryOfflineMatchmaker.GetAttributes((code, attributes) =>
        {
            if (code == HalveryOfflineMatchmaker.ResultCode.Success)
                read(attributes);
            else
                failed();
        });
    }
}
