using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// The save scheme: keys replaced by the decimal text of their hash, values
// XOR-ed byte by byte with one mask byte per scheme (texts as UTF-16 code
// units, written as Base64). Obfuscation only: nothing secret is kept in it.
// Writing uses the configured scheme, reading the stored one, so a build that
// names a new scheme still reads the old values until its first save.
public static partial class SavedValueScrambler
{
    public enum Scheme
    {
        SchemeA = 1,
        SchemeB = 2,
    }

    public const string SchemeKey = "save_scheme";
    public const string SchemeConfigKey = "save_scheme";
    public const string MaskConfigKey = "save_mask";

    const int SchemeAConstant = 0x5A3C96E1;
    const int SchemeBConstant = 0x2F71C4B9;

    public static void ScrambleKey(ref string key)
    {
        if (HasValidStoredScheme())
            key = HashedKey(key);
    }

    public static string HashedKey(string key)
    {
        return GameUtility.HashString(key).ToString(CultureInfo.InvariantCulture);
    }

    public static void ScrambleInt(ref int value)
    {
        if (HasValidStoredScheme())
            value = XorInt(value, MaskOf(GetCurrentScheme()));
    }

    public static void ScrambleFloat(ref float value)
    {
        if (HasValidStoredScheme())
            value = XorFloat(value, MaskOf(GetCurrentScheme()));
    }

    public static void ScrambleString(ref string value)
    {
        if (HasValidStoredScheme())
            value = XorStringToBase64(value, MaskOf(GetCurrentScheme()));
    }

    public static void UnscrambleInt(ref int value)
    {
        if (HasValidStoredScheme())
            UnscrambleIntWithScheme(ref value, GetStoredScheme());
    }

    public static void UnscrambleFloat(ref float value)
    {
        if (HasValidStoredScheme())
            UnscrambleFloatWithScheme(ref value, GetStoredScheme());
    }

    public static void UnscrambleString(ref string value)
    {
        if (HasValidStoredScheme())
            UnscrambleStringWithScheme(ref value, GetStoredScheme());
    }

    public static void UnscrambleIntWithScheme(ref int value, int scheme)
    {
        if (IsKnownScheme(scheme))
            value = XorInt(value, MaskOf(scheme));
    }

    public static void UnscrambleFloatWithScheme(ref float value, int scheme)
    {
        if (IsKnownScheme(scheme))
            value = XorFloat(value, MaskOf(scheme));
    }

    public static void UnscrambleStringWithScheme(ref string value, int scheme)
    {
        if (IsKnownScheme(scheme))
            value = XorStringFromBase64(value, MaskOf(scheme));
    }

    public static void StoreScheme()
    {
        PersistentDataSerialization.SetStringUnscrambled(SchemeKey,
            GetCurrentScheme().ToString(CultureInfo.InvariantCulture));
    }

    public static void ClearStoredScheme()
    {
        PersistentDataSerialization.SetStringUnscrambled(SchemeKey, string.Empty);
    }

    public static int GetCurrentScheme()
    {
        IGameConfig config = FoundationServices.Config;
        return config != null ? config.GetInt(SchemeConfigKey) : 0;
    }

    public static bool HasValidStoredScheme()
    {
        return IsKnownScheme(GetStoredScheme());
    }

    // A stored text that is no number (damaged on the device) reads as the
    // scheme the values were written with, so one bad value does not make
    // every other value unreadable.
    public static int GetStoredScheme()
    {
        IGameConfig config = FoundationServices.Config;
        if (config == null)
            return 0;
        string text = PersistentDataSerialization.GetStringUnscrambled(SchemeKey);
        if (!IsReadableSchemeText(text))
            return SchemeOfStoredValues(text);
        reportedSchemeText = null; // a later damage is reported again
        return config.ParseInt(text);
    }

    // Read once: asking the enumeration boxes the value at every saved read.
    static readonly int[] KnownSchemes = DefinedSchemes();

    static int[] DefinedSchemes()
    {
        Array values = Enum.GetValues(typeof(Scheme));
        var schemes = new int[values.Length];
        for (int i = 0; i < schemes.Length; ++i)
            schemes[i] = (int)values.GetValue(i);
        return schemes;
    }

    public static bool IsKnownScheme(int scheme)
    {
        return Array.IndexOf(KnownSchemes, scheme) >= 0;
    }

    // The scheme's mask byte; null (bytes unchanged) for another scheme or
    // when the configuration has no mask.
    public static byte? MaskOf(int scheme)
    {
        IGameConfig config = FoundationServices.Config;
        int configured;
        if (config == null || !config.TryGetInt(MaskConfigKey, out configured, 0))
            return null;
        switch (scheme)
        {
        case (int)Scheme.SchemeA:
            return (byte)(configured ^ SchemeAConstant);
        case (int)Scheme.SchemeB:
            return (byte)(configured ^ SchemeBConstant);
        default:
            return null;
        }
    }

    // --- Readers of a cloud report (keys as the cloud stored them).

    public static bool TryGetCloudScheme(Dictionary<string, object> cloud, out int scheme)
    {
        scheme = 0;
        object text;
        if (!cloud.TryGetValue(SchemeKey, out text) || text == null || FoundationServices.Config == null)
            return false;
        scheme = FoundationServices.Config.ParseInt(Convert.ToString(text, CultureInfo.InvariantCulture));
        return IsKnownScheme(scheme);
    }

    public static int GetCloudInt(Dictionary<string, object> cloud, string key)
    {
        int scheme;
        if (!TryGetCloudScheme(cloud, out scheme))
            return FoundationServices.Config != null ? FoundationServices.Config.ParseInt(CloudText(cloud, key))
                                                     : Convert.ToInt32(cloud[key], CultureInfo.InvariantCulture);
        int value = unchecked((int)Convert.ToInt64(cloud[HashedKey(key)], CultureInfo.InvariantCulture));
        UnscrambleIntWithScheme(ref value, scheme);
        return value;
    }

    public static float GetCloudFloat(Dictionary<string, object> cloud, string key)
    {
        int scheme;
        if (!TryGetCloudScheme(cloud, out scheme))
            return float.Parse(CloudText(cloud, key), CultureInfo.InvariantCulture);
        float value = Convert.ToSingle(cloud[HashedKey(key)], CultureInfo.InvariantCulture);
        UnscrambleFloatWithScheme(ref value, scheme);
        return value;
    }

    public static string GetCloudString(Dictionary<string, object> cloud, string key)
    {
        int scheme;
        if (!TryGetCloudScheme(cloud, out scheme))
            return CloudText(cloud, key);
        string value = (string)cloud[HashedKey(key)];
        UnscrambleStringWithScheme(ref value, scheme);
        return value;
    }

    // A missing key raises KeyNotFoundException.
    static string CloudText(Dictionary<string, object> cloud, string key)
    {
        return Convert.ToString(cloud[key], CultureInfo.InvariantCulture);
    }

    // --- The byte transforms; one operation both scrambles and unscrambles.

    static int XorInt(int value, byte? mask)
    {
        if (mask == null)
            return value;
        return BitConverter.ToInt32(Xor(BitConverter.GetBytes(value), mask.Value), 0);
    }

    static float XorFloat(float value, byte? mask)
    {
        if (mask == null)
            return value;
        return BitConverter.ToSingle(Xor(BitConverter.GetBytes(value), mask.Value), 0);
    }

    static string XorStringToBase64(string value, byte? mask)
    {
        if (value == null || mask == null)
            return value;
        return Convert.ToBase64String(Xor(Encoding.Unicode.GetBytes(value), mask.Value));
    }

    static string XorStringFromBase64(string value, byte? mask)
    {
        if (value == null || mask == null)
            return value;
        return Encoding.Unicode.GetString(Xor(Convert.FromBase64String(value), mask.Value));
    }

    static byte[] Xor(byte[] bytes, byte mask)
    {
        for (int i = 0; i < bytes.Length; ++i)
            bytes[i] ^= mask;
        return bytes;
    }
}
