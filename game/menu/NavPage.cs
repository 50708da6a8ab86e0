using System;
using System.Collections.Generic;
using OrvexEngine;

[Serializable]
public class NavPage
{
    public List<string> groupNames = new List<string>();
    public List<PageGroup> pageGroups = new List<PageGroup>();
    public int initialGroup = -1;
    public int selectedGroup;
    public bool recordsHistory = true;

    // The name list counts the groups; a shorter group list counts as its own length.
    public int GroupCount
    {
        get { return Mathf.Min(groupNames.Count, pageGroups.Count); }
    }

    // The first group whose name contains the text (ordinal).
    public int FindGroup(string name)
    {
        for (int i = 0; i < GroupCount; ++i)
        {
            if (groupNames[i] != null && groupNames[i].IndexOf(name ?? string.Empty, StringComparison.Ordinal) >= 0)
            {
                selectedGroup = i;
                return i;
            }
        }
        return -1;
    }

    // Shows the initial group; the groups' active flags stay as they are, so
    // the first switch plays no out clip.
    public void ActivatePage()
    {
        for (int i = 0; i < GroupCount; ++i)
            pageGroups[i].Prepare();
        if (initialGroup == -1)
            initialGroup = selectedGroup;
        for (int i = 0; i < GroupCount; ++i)
        {
            foreach (GameObject item in pageGroups[i].groupObjects)
            {
                if (item != null)
                    item.SetActive(i == initialGroup);
            }
        }
    }
}
