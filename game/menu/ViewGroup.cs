using System.Collections.Generic;
using OrvexEngine;

// Views switched as one: only the view at the current index shows.
public class ViewGroup
{
    public List<string> keys = new List<string>();
    public List<ViewState> views = new List<ViewState>();
    public int currentIndex;
    public int targetIndex;

    // Also remembers the key's view as the target; -1 when no view has it.
    public int FindKey(string key)
    {
        targetIndex = keys.IndexOf(key);
        return targetIndex;
    }
}
