using OrvexEngine;

// Activates or deactivates a goal (or a group) when a tagged collider enters
// its trigger (mode 0) or at start (mode 1).
public sealed class GoalTrigger : BaseBehaviour
{
    public const string TriggerTag = "Player";

    public string goalId;
    public int mode;
    public int action;
    public bool chain = true;

    void OnTriggerEnter(Collider other)
    {
        if (mode == 0 && other.CompareTag(TriggerTag))
            Execute();
    }

    public override void Start()
    {
        if (mode == 1)
            Execute();
    }

    public void Execute()
    {
        if (!GoalSlotManager.Exists)
            return;
        GoalSlotManager manager = GoalSlotManager.Instance;
        switch (action)
        {
        case 0:
            manager.Activate(manager.Find(goalId));
            break;
        case 1:
            manager.Deactivate(manager.Find(goalId), chain);
            break;
        case 2:
            manager.DeactivateGroup(goalId, chain);
            break;
        }
    }
}
