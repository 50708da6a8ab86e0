using System.Collections.Generic;
using Newtonsoft.Json;
using OrvexEngine;

// The consumable vouchers (and the mailbox's gifts, "mail:<gift id>") this
// device granted, kept across runs: the service lists a voucher until its
// consumption reaches it, and a voucher listed again after a restart must
// not grant a second time.
public static class GrantedVouchers
{
    public const string Key = "store_granted_vouchers";
    // The oldest are dropped beyond this: by then they were consumed.
    public const int Kept = 64;

    public static bool Contains(string voucherId)
    {
        return !string.IsNullOrEmpty(voucherId) && Read().Contains(voucherId);
    }

    public static void Record(string voucherId)
    {
        if (string.IsNullOrEmpty(voucherId))
            return;
        List<string> ids = Read();
        if (ids.Contains(voucherId))
            return;
        ids.Add(voucherId);
        if (ids.Count > Kept)
            ids.RemoveRange(0, ids.Count - Kept);
        DevicePreferences.SetString(Key, JsonConvert.SerializeObject(ids));
        PlayerPrefs.Save();
    }

    static List<string> Read()
    {
        try
        {
            return JsonConvert.DeserializeObject<List<string>>(PlayerPrefs.GetString(Key, "[]")) ?? new List<string>();
        }
        catch (JsonException)
        {
            return new List<string>();
        }
    }
}
