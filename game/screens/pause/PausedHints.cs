using System.Collections.Generic;
using OrvexEngine;

// The hints over a paused race (the tutorial's banner and its pointer) kept
// out of sight while the pause menu stands: wider than the menu's panel,
// they would stick out around it. Only their drawn parts go, so the hints'
// own timing and state run on; a hint that ends meanwhile is gone with its
// parts.
public sealed class PausedHints
{
    readonly List<Renderer> hidden = new List<Renderer>();

    public void Hide()
    {
        foreach (Object bubble in Object.FindObjectsOfType(typeof(HintBubble)))
            HideDrawnParts((Component)bubble);
        foreach (Object pointer in Object.FindObjectsOfType(typeof(HintPointer)))
            HideDrawnParts((Component)pointer);
    }

    // Back as they were: a part hidden before the pause stays hidden.
    public void Show()
    {
        foreach (Renderer part in hidden)
            if (part != null)
                part.enabled = true;
        hidden.Clear();
    }

    void HideDrawnParts(Component hint)
    {
        foreach (Renderer part in hint.GetComponentsInChildren<Renderer>(true))
        {
            if (!part.enabled)
                continue;
            part.enabled = false;
            hidden.Add(part);
        }
    }
}
