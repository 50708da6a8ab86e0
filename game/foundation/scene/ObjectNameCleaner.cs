using System;
using System.Collections.Generic;
using OrvexEngine;

// Gives the object it sits on its plain name, so tables keyed by object
// names and name comparisons see the prefab's name rather than a copy's.
public class ObjectNameCleaner : MonoBehaviour
{
    // What the engine appends to an instantiated copy, lower-cased.
    public const string InstanceSuffix = "(clone)";
    // Names ending in this lose only the marker.
    public const string MarkerSuffix = "_x";
    public const string PartSeparator = "_";

    // A copy is named at once, before anything looks it up by name.
    public void Awake()
    {
        string copied = gameObject.name;
        RemoveInstanceSuffix();
        if (gameObject.name != copied)
            Debug.Log("ObjectNameCleaner: " + copied + " is named " + gameObject.name);
    }

    public void RemoveInstanceSuffix()
    {
        gameObject.name = WithoutInstanceSuffix(gameObject.name);
    }

    public void RemoveLastNamePart()
    {
        gameObject.name = StripNameSuffix(gameObject.name);
    }

    // The test ignores letter case; the cut keeps the rest as it was.
    public static string WithoutInstanceSuffix(string name)
    {
        if (name != null && name.ToLowerInvariant().EndsWith(InstanceSuffix, StringComparison.Ordinal))
            return name.Substring(0, name.Length - InstanceSuffix.Length);
        return name;
    }

    // Renames a copy in place; null is left alone.
    public static void CleanInstanceName(GameObject target)
    {
        if (target != null)
            target.name = WithoutInstanceSuffix(target.name);
    }

    // Drops the marker suffix, or else the last underscore part.
    public static string StripNameSuffix(string text)
    {
        if (text == null)
            return string.Empty;
        if (text.EndsWith(MarkerSuffix, StringComparison.Ordinal))
            return text.Substring(0, text.Length - MarkerSuffix.Length);
        string[] parts = text.Split('_');
        var kept = new List<string>(parts);
        kept.RemoveAt(kept.Count - 1);
        return string.Join(PartSeparator, kept.ToArray());
    }
}
