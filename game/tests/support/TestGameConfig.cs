using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // A configuration table for tests: integers by key, the lenient parse and
    // the sentinel of an absent key, as the game's configuration gives them.
    public sealed class TestGameConfig : IGameConfig
    {
        public const int Absent = -842150451;
        public readonly Dictionary<string, int> values = new Dictionary<string, int>();

        public int GetInt(string key)
        {
            int value;
            if (values.TryGetValue(key, out value))
                return value;
            Debug.LogError("config: no key " + key);
            return Absent;
        }

        public bool TryGetInt(string key, out int value, int defaultValue)
        {
            if (values.TryGetValue(key, out value))
                return true;
            value = defaultValue;
            return false;
        }

        public int ParseInt(string text)
        {
            if (string.IsNullOrEmpty(text))
                return 0;
            int i = 0;
            bool negative = text[0] == '-';
            if (negative)
                i = 1;
            int result = 0;
            for (; i < text.Length && text[i] >= '0' && text[i] <= '9'; ++i)
                result = unchecked(result * 10 + (text[i] - '0'));
            return negative ? -result : result;
        }
    }
}
