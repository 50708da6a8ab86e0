using System.Collections.Generic;
using OrvexEngine;

// A group whose lanes each lead into a group of their own.
public class BranchingSplineGroup : SplineGroup
{
    public static readonly string BranchEntered = "BranchEntered";
    public static readonly string SpecialBranchEntered = "SpecialBranchEntered";

    public List<int> specialIds = new List<int>();
    public Dictionary<int, SplineGroup> branches = new Dictionary<int, SplineGroup>();

    // A second branch for the same id replaces the first.
    public void RegisterBranch(SplineGroup group, int laneId)
    {
        Debug.Log(string.Format("BranchingSplineGroup: {0} follows lane {1}", group != null ? group.name : "none", laneId));
        branches[laneId] = group;
    }

    public override Spline GetNextSpline(int laneId, bool notify)
    {
        SplineGroup branch;
        if (!branches.TryGetValue(laneId, out branch) || IsGone(branch))
            return null;
        if (notify && !nextNotified)
        {
            nextNotified = true;
            LaneServices.NotifySectionEntered();
            EventBus.Broadcast(BranchEntered, laneId);
            if (specialIds.Contains(laneId))
                EventBus.Broadcast(SpecialBranchEntered);
        }
        return branch.GetSpline(laneId);
    }

    public override Spline GetNextSplineFor(Spline spline, bool notify)
    {
        return GetNextSpline(spline.id, notify);
    }
}
