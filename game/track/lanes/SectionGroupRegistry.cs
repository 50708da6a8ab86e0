using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// The lane groups of the live sections, oldest first, and the lanes of the
// groups trimmed off the front.
public class SectionGroupRegistry : ScriptableObject
{
    public const string RootName = "SectionGroups";
    const string TemporaryName = "GroupCopy";

    List<SplineGroup> groups = new List<SplineGroup>();
    readonly List<Spline> retired = new List<Spline>();
    readonly List<Transform> socketQueue = new List<Transform>();
    readonly List<Transform> anchorQueue = new List<Transform>();
    SplineGroup lastGroup;
    GameObject persistentRoot;
    SectionDisposer disposer;
    bool busy;
    int capacity;

    public void Init(int capacity, SectionDisposer disposer)
    {
        this.capacity = capacity;
        this.disposer = disposer;
        persistentRoot = GameObject.Find(RootName);
        if (persistentRoot == null)
            persistentRoot = new GameObject(RootName);
        DontDestroyOnLoad(persistentRoot);
        groups = new List<SplineGroup>(capacity);
    }

    public List<SplineGroup> Groups
    {
        get { return groups; }
    }

    public int Capacity
    {
        get { return capacity; }
    }

    public bool IsBusy
    {
        get { return busy; }
    }

    public SplineGroup LastGroup
    {
        get { return lastGroup; }
    }

    public GameObject PersistentRoot
    {
        get { return persistentRoot; }
    }

    public SplineGroup GetActiveGroup()
    {
        foreach (SplineGroup group in groups)
            if (!SplineGroup.IsGone(group))
                return group;
        return null;
    }

    // Appends a rebuilt group and links it behind the newest one.
    public void Append(SplineGroup group)
    {
        if (!SplineGroup.IsGone(lastGroup))
            lastGroup.SetNext(group);
        lastGroup = group;
        groups.Add(group);
        foreach (Spline s in group.splines)
            retired.Remove(s);
    }

    // Keeps fewer groups than the capacity, retiring the lanes of the
    // groups it drops.
    public void Trim()
    {
        while (groups.Count > 0 && groups.Count >= capacity)
        {
            SplineGroup oldest = groups[0];
            groups.RemoveAt(0);
            groups.TrimExcess();
            if (oldest == null)
                continue;
            foreach (Spline s in oldest.splines)
                retired.Add(s);
        }
    }

    public bool IsRetired(Object candidate)
    {
        foreach (Spline s in retired)
            if (ReferenceEquals(s, candidate))
                return true;
        return false;
    }

    public void Clear(bool animate)
    {
        foreach (SplineGroup group in groups)
        {
            if (group == null)
                continue;
            if (animate && CoroutineScheduler.Exists && disposer != null)
                CoroutineScheduler.Instance.StartCoroutine(disposer.RemoveObjectRoutine(group.gameObject));
            else
                Destroy(group.gameObject);
        }
        groups.Clear();
        groups.TrimExcess();
        lastGroup = null;
    }

    // Copies the section's lane template under it over several frames and
    // appends its group. Rebuilds run one at a time, in request order.
    public IEnumerator RebuildRoutine(Transform socketTemplate, GameObject section, Transform anchor, int groupValue)
    {
        socketQueue.Add(socketTemplate);
        anchorQueue.Add(anchor);
        // Waiting only once would let a quick copy overtake a slow one and
        // link the sections out of order.
        while (busy)
            yield return new WaitForEndOfFrame();
        if (socketQueue.Count == 0)
            yield break;
        Transform template = socketQueue[0];
        socketQueue.RemoveAt(0);
        anchorQueue.RemoveAt(0);
        busy = true;
        try
        {
            var temporary = new GameObject(TemporaryName);
            int depthLimit = groups.Count >= 4 ? 1 : 0;
            yield return FramedInstantiator.RunNested(CopyRoutine(template, temporary.transform, depthLimit, 1, 50, 0, 0));
            if (temporary == null || temporary.transform.childCount == 0 || section == null)
            {
                if (temporary != null)
                    Destroy(temporary);
                yield break;
            }
            Transform copy = temporary.transform.GetChild(0);
            copy.parent = null;
            Destroy(temporary);
            copy.parent = section.transform;
            copy.localPosition = Vector3.zero;
            copy.localRotation = Quaternion.identity;
            copy.gameObject.name = section.name;
            var group = copy.GetComponent<SplineGroup>();
            if (group == null)
                yield break;
            // The copy's lanes registered in their start order: order them by id.
            group.CollectSplines();
            group.groupValue = groupValue;
            group.sectionObject = section;
            Append(group);
        }
        finally
        {
            busy = false;
        }
    }

    // Copies source under target, one level of the hierarchy per run down to
    // the depth limit; below it the rest comes along in one instantiation.
    // The three numbers are only handed on to the nested runs.
    public IEnumerator CopyRoutine(Transform source, Transform target, int depthLimit, int a, int b, int c, int depth)
    {
        if (source == null || target == null)
            yield break;
        List<Transform> children = depth < depthLimit ? SectionNames.DetachChildren(source) : new List<Transform>();
        if (source == null || target == null)
            yield break;
        var copy = (GameObject)Instantiate(source.gameObject);
        copy.transform.SetParent(target, true);
        yield return new WaitForEndOfFrame();
        if (copy != null)
            copy.name = SectionNames.StripCopySuffix(copy.name);
        foreach (Transform child in children)
        {
            // A level switch between frames takes the copy with its level:
            // the children left are only given back.
            if (copy != null)
            {
                yield return FramedInstantiator.RunNested(CopyRoutine(child, copy.transform, depthLimit, a, b, c, depth + 1));
                for (int i = 0; i < 5; ++i)
                    yield return new WaitForEndOfFrame();
            }
            if (child == null)
                continue;
            if (source != null)
                child.parent = source;
            else
                DestroyImmediate(child.gameObject);
        }
    }
}
