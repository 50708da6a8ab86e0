using System.Globalization;
using OrvexEngine;

// A screen's states are numbered; applying one tells whoever drives the
// screen's look which state to take.
public partial class MenuScreen
{
    // [MenuScreen screen, int state]
    public const string StateEvent = "MenuScreenState";

    public int appliedState = -1;

    // The first argument is the state's number. An empty one asks for no
    // state; any other text that is no number is a data error.
    public virtual void ApplyState(string[] arguments)
    {
        if (arguments == null || arguments.Length == 0 || string.IsNullOrEmpty(arguments[0]))
            return;
        int state;
        if (!int.TryParse(arguments[0], NumberStyles.Integer, CultureInfo.InvariantCulture, out state))
        {
            Debug.LogError("MenuScreen: no state " + arguments[0] + " on " + name);
            return;
        }
        appliedState = state;
        EventBus.Broadcast(StateEvent, this, state);
    }
}
