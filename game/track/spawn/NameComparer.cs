using System;
using System.Collections.Generic;
using System.Globalization;
using OrvexEngine;

// Orders game objects by name; a missing object compares equal to anything.
public class NameComparer : IComparer<GameObject>
{
    public int Compare(GameObject a, GameObject b)
    {
        if (a == null || b == null)
            return 0;
        return string.Compare(a.name, b.name, StringComparison.CurrentCulture);
    }
}
