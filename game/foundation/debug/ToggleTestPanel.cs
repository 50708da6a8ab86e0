using OrvexEngine;

// A test panel with two buttons: one toggles an object, the other plays a
// particle system with its children. The object starts hidden.
public class ToggleTestPanel : MonoBehaviour
{
    public GameObject toggledObject;
    public GameObject particleObject;

    public void Start()
    {
        if (toggledObject != null)
            toggledObject.SetActive(false);
    }

    public void OnGUI()
    {
        Draw(DevGui.Current);
    }

    public void Draw(IDevGui gui)
    {
        if (gui.Button(new Rect(0, 0, 300, 50), "Toggle object") && toggledObject != null)
            toggledObject.SetActive(!toggledObject.activeSelf);
        if (gui.Button(new Rect(0, 50, 300, 50), "Play particles") && particleObject != null)
        {
            ParticleSystem particles = particleObject.GetComponent<ParticleSystem>();
            if (particles != null)
                particles.Play(true);
        }
    }
}
