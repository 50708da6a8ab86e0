using OrvexEngine;

// One tab of a tab group: state 2 shows it selected, 0 not selected. The
// reward screens' tabs derive from it.
public class TabItem : BaseBehaviour
{
    public const int Selected = 2;
    public const int NotSelected = 0;

    public ClickButton button;
    public int state;

    public virtual void SetState(int value)
    {
        state = value;
    }
}
