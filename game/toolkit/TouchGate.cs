using System;
using OrvexEngine;

// Which objects a touch may reach, asked by both touch dispatches (the
// toolkit's router and the menu's channels) before they press what the ray
// hit. A modal layer above the toolkit (the popups) fills the rule in; while
// none is set every object is reachable. An object the rule refuses is
// treated as no hit at all: it is neither pressed nor clicked.
public static class TouchGate
{
    public static Func<GameObject, bool> rule;

    public static bool Reaches(GameObject target)
    {
        if (target == null)
            return false;
        Func<GameObject, bool> current = rule;
        return current == null || current(target);
    }
}
