using OrvexEngine;

// Switches a button between its enabled and disabled look and, on request,
// its collider.
public class ToggleButton : MonoBehaviour
{
    public Component colliderOwner;
    public GameObject enabledObject;
    public GameObject disabledObject;

    public void SetEnabled(bool enabled, bool setCollider)
    {
        if (colliderOwner != null && setCollider)
        {
            Collider collider = colliderOwner.GetComponent<Collider>();
            if (collider != null)
                collider.enabled = enabled;
        }
        if (enabledObject != null)
            enabledObject.SetActive(enabled);
        if (disabledObject != null)
            disabledObject.SetActive(!enabled);
    }

    public void Enable(bool setCollider)
    {
        SetEnabled(true, setCollider);
    }

    public void Disable(bool setCollider)
    {
        SetEnabled(false, setCollider);
    }
}
