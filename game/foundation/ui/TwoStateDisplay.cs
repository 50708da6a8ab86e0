using OrvexEngine;

// Shows one of two game objects by a state number that its button toggles:
// the first for state 1, the other for any other state.
public class TwoStateDisplay : BaseBehaviour
{
    public ClickButton button;
    public GameObject objectForOne;
    public GameObject objectOtherwise;
    public int state;

    public int State
    {
        get { return state; }
    }

    public ClickButton Button
    {
        get { return button; }
    }

    public void SetState(int value)
    {
        state = value;
        if (objectForOne != null)
            objectForOne.SetActive(value == 1);
        if (objectOtherwise != null)
            objectOtherwise.SetActive(value != 1);
    }

    public static int NextState(int value)
    {
        return value != 1 ? 1 : 0;
    }

    public void Toggle(ClickButton clicked)
    {
        SetState(NextState(state));
    }

    public override void Awake()
    {
        SetState(state);
    }

    public override void Start()
    {
        if (button != null)
            button.Clicked += Toggle;
    }

    // Only unhooks from the button; the companions stay.
    public override void OnDestroy()
    {
        if (button != null)
            button.Clicked -= Toggle;
    }
}
