using System;
using OrvexEngine;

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
