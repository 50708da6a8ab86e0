using OrvexEngine;

// One achievement of the list, shown in one of three views.
public class AchievementSlot : MultiStateView
{
    public static readonly int StateCount = System.Enum.GetValues(typeof(AchievementSlotState)).Length;

    public GameObject progressObject;
    public GameObject claimableObject;
    public GameObject claimedObject;
    public string achievementId;
    public AchievementSlotState state;

    public override GameObject[] GetStateObjects()
    {
        var objects = new GameObject[StateCount];
        objects[0] = progressObject;
        objects[1] = claimableObject;
        objects[2] = claimedObject;
        return objects;
    }

    public override int GetInitialState()
    {
        return (int)state;
    }

    public AchievementSlotState State
    {
        get { return state; }
    }

    GameObject StateObject(AchievementSlotState s)
    {
        return s == AchievementSlotState.InProgress ? progressObject : s == AchievementSlotState.Claimable ? claimableObject : claimedObject;
    }

    public void SetState(AchievementSlotState s)
    {
        state = s;
        if (stateObjects.Length == 0)
            stateObjects = GetStateObjects();
        SetState((int)s);
        GameObject shown = StateObject(s);
        if (shown == null)
            return;
        switch (s)
        {
            case AchievementSlotState.InProgress:
                var progress = shown.GetComponent<AchievementProgressView>();
                if (progress != null)
                    progress.Setup(achievementId);
                break;
            case AchievementSlotState.Claimable:
                var claim = shown.GetComponent<AchievementClaimView>();
                if (claim != null)
                    claim.Setup(achievementId);
                break;
            default:
                var done = shown.GetComponent<AchievementDoneView>();
                if (done != null)
                    done.Setup(achievementId);
                break;
        }
    }

    public float GetHeight()
    {
        GameObject shown = StateObject(state);
        AchievementStateView view = shown != null ? shown.GetComponent<AchievementStateView>() : null;
        return view != null ? view.GetHeight() : 0f;
    }
}
