using System;
using System.Collections.Generic;
using OrvexEngine;

// Integers by a pair of keys, kept in the scene.
public class KeyPairValueTable : MonoBehaviour
{
    public List<KeyPairValue> entries = new List<KeyPairValue>();

    // 0 for a pair that is not there.
    public int Get(string firstKey, string secondKey)
    {
        KeyPairValue entry = Find(firstKey, secondKey);
        return entry != null ? entry.value : 0;
    }

    public void Set(string firstKey, string secondKey, int value)
    {
        KeyPairValue entry = Find(firstKey, secondKey);
        if (entry == null)
        {
            entry = new KeyPairValue { firstKey = firstKey, secondKey = secondKey };
            entries.Add(entry);
        }
        entry.value = value;
    }

    KeyPairValue Find(string firstKey, string secondKey)
    {
        foreach (KeyPairValue entry in entries)
            if (entry != null && string.Equals(entry.firstKey, firstKey, StringComparison.Ordinal) &&
                string.Equals(entry.secondKey, secondKey, StringComparison.Ordinal))
                return entry;
        return null;
    }
}
