using System.Globalization;

namespace Sample
{
    // The sample's texts from the game's string table (the text pack's
    // language); a key without a text shows as itself.
    public static class SampleTexts
    {
        public static string Get(string key)
        {
            LocalizationStringTable table = LocalizationStringTable.Instance;
            return table.HasKey(key) ? table.GetString(key) : key;
        }

        public static string Format(string key, params object[] values)
        {
            return string.Format(CultureInfo.InvariantCulture, Get(key), values);
        }
    }
}
