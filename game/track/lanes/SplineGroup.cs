using System.Collections.Generic;
using OrvexEngine;

// The lanes of one section, chained to the groups of the previous and next
// sections. Groups of removed sections are treated as absent.
public class SplineGroup : BaseBehaviour
{
    const string ConnectorPrefix = "Connector";
    const string SpurPrefix = "Spur";
    const string LanePrefix = "Lane";

    public SplineGroup next;
    public SplineGroup previous;
    public List<Spline> splines = new List<Spline>();
    public bool nextNotified;
    // Set by the group registry when the group is rebuilt for a section;
    // the lane network does not read them.
    public int groupValue;
    public GameObject sectionObject;

    public static bool IsGone(SplineGroup group)
    {
        return group == null || group.IsDestroyed;
    }

    public override void Awake()
    {
        base.Awake();
        splines.Clear();
        if (!IsGone(next))
            next.previous = this;
    }

    // The lane of that id, clamped to the ids present: a negative id asks
    // for the lowest lane, one past the last for the highest.
    public virtual Spline GetSpline(int laneId)
    {
        int lo = 0;
        int hi = 0;
        foreach (Spline s in splines)
        {
            if (Spline.IsGone(s))
                continue;
            lo = Mathf.Min(lo, s.id);
            hi = Mathf.Max(hi, s.id);
        }
        int clamped = laneId < lo ? lo : (laneId > hi ? hi : laneId);
        foreach (Spline s in splines)
            if (!Spline.IsGone(s) && s.id == clamped)
                return s;
        return null;
    }

    public virtual Spline GetPreviousSpline(int laneId)
    {
        if (!IsGone(previous) && previous.splines != null)
            return previous.GetSpline(laneId);
        return OwnSplineAt(laneId);
    }

    public Spline GetPreviousSplineFor(Spline spline)
    {
        return GetPreviousSpline(spline.id);
    }

    public virtual Spline GetNextSpline(int laneId, bool notify)
    {
        if (!IsGone(next) && next.splines != null)
        {
            if (notify && !nextNotified)
            {
                nextNotified = true;
                LaneServices.NotifySectionEntered();
            }
            return next.GetSpline(laneId);
        }
        return OwnSplineAt(laneId);
    }

    public virtual Spline GetNextSplineFor(Spline spline, bool notify)
    {
        return GetNextSpline(spline.id, notify);
    }

    // The list-position fallback when no group is linked: ids run 0..count-1.
    // An id outside that range is a caller error and answers none here
    // instead of throwing inside a frame update.
    Spline OwnSplineAt(int laneId)
    {
        if (laneId < 0 || laneId >= splines.Count)
        {
            Debug.LogError(string.Format("SplineGroup {0}: no lane {1} among {2}", name, laneId, splines.Count));
            return null;
        }
        Spline s = splines[laneId];
        return Spline.IsGone(s) ? null : s;
    }

    public bool HasNext()
    {
        return !IsGone(next);
    }

    public SplineGroup GetNext()
    {
        return IsGone(next) ? null : next;
    }

    public SplineGroup GetPrevious()
    {
        return IsGone(previous) ? null : previous;
    }

    public void SetNext(SplineGroup group)
    {
        next = group;
        group.previous = this;
        AlignJunctions(group);
    }

    // Puts both junction nodes on the straight line between their inner
    // neighbours, a quarter of the gap from each side.
    public void AlignJunctions(SplineGroup nextGroup)
    {
        int count = Mathf.Min(splines.Count, nextGroup.splines.Count);
        for (int i = 0; i < count; ++i)
        {
            Spline s = splines[i];
            if (Spline.IsGone(s) || s is ConnectorSpline || s is SpurSpline)
                continue;
            Spline n = nextGroup.GetSpline(s.id);
            if (Spline.IsGone(n) || s.nodes.Count <= 2 || n.nodes.Count <= 2)
                continue;
            Transform sInner = s.nodes[s.nodes.Count - 2].transform;
            Transform nInner = n.nodes[1].transform;
            Vector3 d = nInner.position - sInner.position;
            s.nodes[s.nodes.Count - 1].transform.position = sInner.position + d * 0.25f;
            n.nodes[0].transform.position = nInner.position - d * 0.25f;
        }
    }

    // Every active lane under the group, ordered by id.
    public void CollectSplines()
    {
        Spline[] found = GetComponentsInChildren<Spline>(false);
        var byId = new Spline[found.Length];
        foreach (Spline s in found)
        {
            if (s.id < 0 || s.id >= byId.Length)
            {
                Debug.LogError(string.Format("SplineGroup {0}: lane id {1} outside 0..{2}", name, s.id, byId.Length - 1));
                continue;
            }
            s.group = this;
            byId[s.id] = s;
        }
        splines.Clear();
        foreach (Spline s in byId)
            if (s != null)
                splines.Add(s);
    }

    public void DestroySplines()
    {
        foreach (Spline s in splines)
            if (s != null)
                DestroyImmediate(s.gameObject);
        splines.Clear();
    }

    public void RemoveSpline(int index)
    {
        Spline removed = splines[index];
        if (removed != null)
            DestroyImmediate(removed.gameObject);
        splines.RemoveAt(index);
        for (int i = 0; i < splines.Count; ++i)
        {
            Spline s = splines[i];
            if (s == null)
                continue;
            string prefix = s is ConnectorSpline ? ConnectorPrefix : (s is SpurSpline ? SpurPrefix : LanePrefix);
            s.gameObject.name = prefix + (i + 1);
        }
    }

    // The oldest group of the live sections that still exists, or none.
    public static SplineGroup GetActiveGroup()
    {
        SectionGroupRegistry registry = IndexedChoice.GroupRegistry;
        return registry != null ? registry.GetActiveGroup() : null;
    }

    public override void OnDestroy()
    {
        if (transform != null)
            transform.parent = null;
        if (next != null)
            next.previous = null;
        splines = new List<Spline>();
        next = null;
        previous = null;
        base.OnDestroy();
    }
}
