using OrvexEngine;

// A view that shows exactly one of its state objects.
public abstract class MultiStateView : ScreenBase
{
    protected GameObject[] stateObjects = new GameObject[0];

    public abstract GameObject[] GetStateObjects();
    public abstract int GetInitialState();

    public override void Awake()
    {
        base.Awake();
        stateObjects = GetStateObjects() ?? new GameObject[0];
        SetState(GetInitialState());
    }

    // An index outside the array leaves every state hidden.
    public void SetState(int index)
    {
        foreach (GameObject state in stateObjects)
            if (state != null)
                state.SetActive(false);
        if (index >= 0 && index < stateObjects.Length && stateObjects[index] != null)
            stateObjects[index].SetActive(true);
    }
}
