using OrvexEngine;

// An on-screen button bound to one steering direction: its click sends that
// direction's steering event for the player's racer while the racer takes
// steering (not knocked out, not over the line), as its keys and swipes do.
public sealed class SteeringButton : BaseBehaviour
{
    public const string Up = "up";
    public const string Down = "down";
    public const string Left = "left";
    public const string Right = "right";

    public string direction;
    public UIItem button;

    public override void Start()
    {
        if (button != null)
            button.onClick = OnButtonClicked;
    }

    public void OnButtonClicked(UIItem clicked)
    {
        string name = EventFor(direction);
        if (name == null)
            return;
        // Without a player's racer there is nothing to steer.
        IRaceSessionService session = RaceServices.Session;
        if (session == null || session.PlayerObject == null || !EventDrivenBehaviour.TakesInput(session.PlayerObject))
            return;
        EventBus.Broadcast(name, session.PlayerObject);
    }

    static string EventFor(string direction)
    {
        switch (direction)
        {
            case Up: return RaceEvents.InputUp;
            case Down: return RaceEvents.InputDown;
            case Left: return RaceEvents.InputLeft;
            case Right: return RaceEvents.InputRight;
            default: return null;
        }
    }
}
