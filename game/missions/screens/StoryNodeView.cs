using OrvexEngine;

public enum StoryNodeState
{
    Locked = 0,
    Next = 1,
    Reached = 2,
}

// One node of the story path: one child object per state.
public class StoryNodeView : MultiStateView
{
    public static readonly int StateCount = System.Enum.GetValues(typeof(StoryNodeState)).Length;

    public GameObject lockedObject;
    public GameObject nextObject;
    public GameObject reachedObject;
    public StoryNodeState initialState;

    public override GameObject[] GetStateObjects()
    {
        var objects = new GameObject[StateCount];
        objects[0] = lockedObject;
        objects[1] = nextObject;
        objects[2] = reachedObject;
        return objects;
    }

    public override int GetInitialState()
    {
        return (int)initialState;
    }

    public StoryNodeState State
    {
        get { return initialState; }
    }

    public void SetState(StoryNodeState state)
    {
        SetState((int)state);
    }
}
