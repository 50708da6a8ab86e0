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
