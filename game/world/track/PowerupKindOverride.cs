using System.Collections.Generic;
using OrvexEngine;

// While present and enabled, the boxes of the player's racer take the
// tutorial's scripted kinds in turn (when they are switched on), and the
// boxes of other racers the default kind.
public sealed class PowerupKindOverride : SingletonBehaviour<PowerupKindOverride>
{
    public bool scriptedKinds;
    public List<string> kinds = new List<string>();
    public int next;

    public string NextScriptedKind()
    {
        if (kinds.Count == 0)
            return null;
        if (next >= kinds.Count)
            next = 0;
        string kind = kinds[next];
        next = next + 1 >= kinds.Count ? 0 : next + 1;
        return kind;
    }
}
