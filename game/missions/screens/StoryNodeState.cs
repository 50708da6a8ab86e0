public enum StoryNodeState
{
    Locked = 0,
    Next = 1,
    Reached = 2,
}
