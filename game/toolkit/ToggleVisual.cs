using OrvexEngine;

// Shows one of two objects for an on/off state; either may be left unset,
// so a state can also show nothing.
public sealed class ToggleVisual : BaseBehaviour
{
    public GameObject onObject;
    public GameObject offObject;
    public bool isOn;

    public bool IsOn
    {
        get { return isOn; }
        set
        {
            isOn = value;
            if (onObject != null)
                onObject.SetActive(value);
            if (offObject != null)
                offObject.SetActive(!value);
            Debug.Log("ToggleVisual: " + name + (value ? " on" : " off"));
        }
    }
}
