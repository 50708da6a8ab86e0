using OrvexEngine;

// Switches one object on and off on two bus events.
public class EventToggledObject : MonoBehaviour
{
    public const string ShowToggledObjects = "ShowToggledObjects";
    public const string HideToggledObjects = "HideToggledObjects";

    public GameObject target;

    void Start()
    {
        EventBus.AddListener(ShowToggledObjects, this, payload => Switch(true));
        EventBus.AddListener(HideToggledObjects, this, payload => Switch(false));
    }

    void Switch(bool on)
    {
        if (target == null)
            return;
        target.SetActive(on);
        Debug.Log("EventToggledObject: " + target.name + (on ? " on" : " off"));
    }

    void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
    }
}
