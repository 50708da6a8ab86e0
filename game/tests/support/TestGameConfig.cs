using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // A configuration table for tests: integers by key, the lenient parse and
    // the sentinel of an absent key, as the game's configuration gives them.
    public sealed class TestGameConfig : IGameConfig
    {
        public const int Absent = GameConfig.MissingInt;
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
            return GameConfig.ParseInt(text);
        }
    }
}
