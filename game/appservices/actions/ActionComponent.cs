using OrvexEngine;

// A component that performs one overridable action; the base does nothing.
// It drops every event-bus subscription it owns when it goes.
public class ActionComponent : MonoBehaviour
{
    public static void Run(ActionComponent action)
    {
        action.Execute();
    }

    public virtual void Execute()
    {
    }

    public virtual void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }
}
