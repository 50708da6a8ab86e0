using OrvexEngine;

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

    // The node of a mission: reached once the mission was seen, else next.
    public void Setup(string missionId)
    {
        initialState = IsSeen(missionId) ? StoryNodeState.Reached : StoryNodeState.Next;
        SetState(initialState);
    }

    public static bool IsSeen(string missionId)
    {
        PlayerSaveData data = SaveManager.Data;
        return !string.IsNullOrEmpty(missionId) && data != null
            && data.seenDefinitionHashes.Contains(GameUtility.HashString(missionId));
    }

    // Kept in the save's seen list, once.
    public static void MarkSeen(string missionId)
    {
        if (string.IsNullOrEmpty(missionId) || SaveManager.Data == null || IsSeen(missionId))
            return;
        SaveManager.Data.seenDefinitionHashes.Add(GameUtility.HashString(missionId));
        SaveManager.Save();
    }
}
