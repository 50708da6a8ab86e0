using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// A screen's pages of named groups, one group of a page visible at a time.
// A switch plays the out clip on the visible groups, waits for the longest,
// shows only the target group and plays its in clip; switches can be kept
// in a back history.
public class PageNavigator : MonoBehaviour
{
    public const string OutClipName = "out";
    public const string InClipName = "in";

    public List<NavPage> pages = new List<NavPage>();
    public Stack<NavState> history = new Stack<NavState>();
    public NavState currentState;

    public virtual void Start()
    {
        ActivatePages();
    }

    public void ActivatePages()
    {
        foreach (NavPage page in pages)
            page.ActivatePage();
    }

    // [page index, group name]; fewer arguments show nothing.
    public void ShowPageArgs(string[] args)
    {
        if (args == null || args.Length < 2)
            return;
        int page;
        if (!int.TryParse(args[0], System.Globalization.NumberStyles.Integer,
                          System.Globalization.CultureInfo.InvariantCulture, out page))
        {
            Debug.LogError("PageNavigator: the page index " + args[0] + " is not a number");
            return;
        }
        ShowPage(new NavState(args[1], page));
    }

    public void ShowPage(NavState state)
    {
        if (state.pageIndex < 0 || state.pageIndex >= pages.Count)
        {
            Debug.LogError("PageNavigator: there is no page " + state.pageIndex);
            return;
        }
        if (pages[state.pageIndex].recordsHistory)
            RecordHistory(state);
        StartCoroutine(SwitchGroup(state.pageIndex, state.groupName, false));
    }

    public void GoBack()
    {
        if (history.Count > 0)
        {
            currentState = history.Pop();
            ShowPage(currentState);
            return;
        }
        StartCoroutine(SwitchGroup(0, string.Empty, true));
        history.Clear();
        currentState = null;
    }

    public void ClearHistory()
    {
        history.Clear();
    }

    // Moving to the state just below the top is taken as going back.
    public void RecordHistory(NavState state)
    {
        if (currentState == null)
        {
            currentState = state;
            return;
        }
        if (history.Count > 0 && history.Peek().Equals(state))
        {
            currentState = history.Pop();
            return;
        }
        if (currentState.Equals(state))
            return;
        history.Push(currentState);
        currentState = state;
    }

    public IEnumerator SwitchGroup(int pageIndex, string groupName, bool toRoot)
    {
        NavPage page = pages[pageIndex];
        int target = toRoot ? page.initialGroup : page.FindGroup(groupName);
        float wait = 0f;
        for (int j = 0; j < page.GroupCount; ++j)
        {
            PageGroup group = page.pageGroups[j];
            if (j == target || !group.groupActive)
                continue;
            wait = Mathf.Max(wait, group.outDuration);
            group.PlayOnGroup(OutClipName);
        }
        yield return new WaitForSeconds(wait);
        for (int k = 0; k < page.GroupCount; ++k)
        {
            if (page.pageGroups[k].groupObjects.Count > 0)
                page.pageGroups[k].SetGroupActive(k == target);
        }
        bool shown = target >= 0 && target < page.GroupCount;
        if (shown)
            page.pageGroups[target].PlayOnGroup(InClipName);
        Debug.Log("PageNavigator: " + name + " page " + pageIndex + " shows "
                  + (shown ? "group " + page.groupNames[target] : "no group"));
    }
}

public class NavState
{
    public string groupName;
    public int pageIndex;

    public NavState(string groupName, int pageIndex)
    {
        this.groupName = groupName;
        this.pageIndex = pageIndex;
    }

    public override bool Equals(object other)
    {
        var state = other as NavState;
        return state != null && state.pageIndex == pageIndex
            && string.Equals(state.groupName, groupName, StringComparison.Ordinal);
    }

    // States are compared, never kept in hashed collections.
    public override int GetHashCode()
    {
        Debug.LogError("NavState is not meant to be hashed");
        return pageIndex;
    }
}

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

[Serializable]
public class PageGroup
{
    public List<GameObject> groupObjects = new List<GameObject>();
    public SequencePlayer[] groupPlayers = new SequencePlayer[0];
    public bool groupActive;
    public float outDuration;

    public void Prepare()
    {
        groupPlayers = new SequencePlayer[groupObjects.Count];
        for (int i = 0; i < groupObjects.Count; ++i)
        {
            SequencePlayer player = groupObjects[i] != null ? groupObjects[i].GetComponent<SequencePlayer>() : null;
            if (player == null)
                continue;
            SequenceClip clip;
            if (player.TryGetClip(PageNavigator.OutClipName, out clip))
            {
                if (!string.IsNullOrEmpty(clip.name))
                    outDuration = Mathf.Max(outDuration, clip.duration + clip.delay);
                groupPlayers[i] = player;
            }
            else if (player.HasClip(PageNavigator.InClipName))
                groupPlayers[i] = player;
        }
    }

    public void SetGroupActive(bool on)
    {
        foreach (GameObject item in groupObjects)
        {
            if (item != null)
                item.SetActive(on);
        }
        groupActive = on;
    }

    public void PlayOnGroup(string clipName)
    {
        foreach (SequencePlayer player in groupPlayers)
        {
            if (player != null)
                player.PlayByName(clipName, true);
        }
    }
}
