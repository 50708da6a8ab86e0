#if DEVELOPMENT_BUILD
using OrvexEngine;

// Runs the action components beside it from one button, one after another
// in their order on the object, and logs each run, so an action can be
// tried by hand without the object that would normally trigger it.
public class ActionTestPanel : BaseBehaviour
{
    public const string RunCaption = "Run the actions";

    public void OnGUI()
    {
        Draw(DevLayout.Current);
    }

    public void Draw(IDevLayout gui)
    {
        if (gui.Button(RunCaption))
            RunAll();
    }

    void RunAll()
    {
        foreach (ActionComponent action in GetComponents<ActionComponent>())
        {
            string name = action.GetType().Name;
            Debug.Log("Action test: running " + name);
            ActionComponent.Run(action);
            Debug.Log("Action test: " + name + " ran");
        }
    }
}
#endif
