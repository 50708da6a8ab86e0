using System.Collections.Generic;
using OrvexEngine;

// A test panel with two buttons: one toggles an object, the other plays a
// particle system with its children. The object starts hidden. Each press
// is logged, so a developer reading the log sees what the panel did.
public class ToggleTestPanel : MonoBehaviour
{
    public const string ToggleCaption = "Toggle object";
    public const string ParticlesCaption = "Play particles";

    public GameObject toggledObject;
    public GameObject particleObject;

    readonly HashSet<string> named = new HashSet<string>();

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
        if (gui.Button(new Rect(0, 0, 300, 50), ToggleCaption))
            Toggle();
        if (gui.Button(new Rect(0, 50, 300, 50), ParticlesCaption))
            PlayParticles();
    }

    void Toggle()
    {
        if (toggledObject == null)
        {
            NameMissing("Toggle test: no object to toggle");
            return;
        }
        toggledObject.SetActive(!toggledObject.activeSelf);
        Debug.Log("Toggle test: " + toggledObject.name + (toggledObject.activeSelf ? " shown" : " hidden"));
    }

    void PlayParticles()
    {
        ParticleSystem particles = particleObject != null ? particleObject.GetComponent<ParticleSystem>() : null;
        if (particles == null)
        {
            NameMissing("Toggle test: no particle system to play");
            return;
        }
        particles.Play(true);
        Debug.Log("Toggle test: playing the particles of " + particleObject.name);
    }

    // A panel set up without its objects says so once, not on every press.
    void NameMissing(string line)
    {
        if (named.Add(line))
            Debug.LogWarning(line);
    }
}
