using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// Switches the views of its groups by key: the views on show play their
// out-sequences together, and the new view comes in once the longest is over.
public class ViewStateSwitcher : MonoBehaviour
{
    public const string OutSequenceName = "out";
    public const string InSequenceName = "in";

    public struct SwitchRequest
    {
        public int group;
        public string key;

        public SwitchRequest(int group, string key)
        {
            this.group = group;
            this.key = key;
        }
    }

    public List<ViewGroup> groups = new List<ViewGroup>();
    public Queue<SwitchRequest> requests = new Queue<SwitchRequest>();

    public void Awake()
    {
        foreach (ViewGroup group in groups)
        {
            foreach (ViewState view in group.views)
                view.MeasureOut(OutSequenceName);
        }
    }

    public void Enqueue(int group, string key)
    {
        requests.Enqueue(new SwitchRequest(group, key));
    }

    public bool IsValid(SwitchRequest request)
    {
        return request.group >= 0 && request.group < groups.Count && request.key != null;
    }

    public Coroutine Apply(SwitchRequest request)
    {
        if (!IsValid(request))
            return null;
        return StartCoroutine(SwitchTo(request.group, request.key, false));
    }

    // Without a queued request the first group shows its current view again.
    public Coroutine ProcessQueue()
    {
        if (requests.Count > 0)
            return Apply(requests.Dequeue());
        if (groups.Count == 0)
            return null;
        return StartCoroutine(SwitchTo(0, string.Empty, true));
    }

    public IEnumerator SwitchTo(int group, string key, bool reapply)
    {
        ViewGroup views = groups[group];
        int target = reapply ? views.currentIndex : views.FindKey(key);
        float longest = 0f;
        for (int i = 0; i < views.views.Count; ++i)
        {
            ViewState view = views.views[i];
            if (i == target || !view.active)
                continue;
            longest = Mathf.Max(longest, view.outDuration);
            view.PlayAll(OutSequenceName);
        }
        yield return new WaitForSeconds(longest);
        for (int i = 0; i < views.views.Count; ++i)
            views.views[i].SetActive(i == target);
        views.currentIndex = target;
        if (target >= 0)
            views.views[target].PlayAll(InSequenceName);
    }
}
