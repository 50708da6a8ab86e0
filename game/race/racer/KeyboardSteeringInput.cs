using OrvexEngine;

// The player's steering from keys (desktop builds): A or Left, D or Right,
// W or Up, S or Down become the four steering events on the frame the key
// goes down; Space is the action input (the HUD's ability tap).
public sealed class KeyboardSteeringInput : EventDrivenBehaviour
{
    public const string PrimaryAxisName = "Horizontal";
    public const string SecondaryAxisName = "Vertical";

    public override void PollInput()
    {
        IPlayerInputSource input = PlayerInput.Source;
        primaryAxis = input.GetAxis(PrimaryAxisName) >= 0f ? 1f : input.GetAxis(PrimaryAxisName);
        secondaryAxis = input.GetAxis(SecondaryAxisName);
        horizontalStep = 0f;
        verticalStep = 0f;
        GameObject self = CachedGameObject;
        if (input.GetKeyDown(KeyCode.A) || input.GetKeyDown(KeyCode.LeftArrow))
        {
            horizontalStep = -1f;
            EventBus.Broadcast(RaceEvents.InputLeft, self);
        }
        if (input.GetKeyDown(KeyCode.D) || input.GetKeyDown(KeyCode.RightArrow))
        {
            horizontalStep = 1f;
            EventBus.Broadcast(RaceEvents.InputRight, self);
        }
        if (input.GetKeyDown(KeyCode.W) || input.GetKeyDown(KeyCode.UpArrow))
        {
            verticalStep = 1f;
            EventBus.Broadcast(RaceEvents.InputUp, self);
        }
        if (input.GetKeyDown(KeyCode.S) || input.GetKeyDown(KeyCode.DownArrow))
        {
            verticalStep = -1f;
            EventBus.Broadcast(RaceEvents.InputDown, self);
        }
        if (input.GetKeyDown(KeyCode.Space))
            actionPending = true;
        if (actionPending)
        {
            actionPending = false;
            EventBus.Broadcast(InputActionEvent, self);
        }
    }
}
