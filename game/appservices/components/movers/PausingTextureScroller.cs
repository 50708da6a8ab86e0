using OrvexEngine;

// Scrolls the texture offset of one of the renderer's materials; holds the
// picture while the race is paused but keeps counting, so it jumps ahead
// when the pause ends.
public class PausingTextureScroller : MonoBehaviour
{
    public const string DefaultProperty = "_MainTex";

    public string propertyName = DefaultProperty;
    public int materialIndex;
    public Vector2 speed = new Vector2(1.0f, 0.0f);
    public Vector2 offset = Vector2.zero;

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float delta)
    {
        Renderer shown = GetComponent<Renderer>();
        if (shown == null)
            return;
        offset += speed * delta;
        if (!shown.enabled)
            return;
        if (SceneRaceLink.SessionExists() && SceneRaceLink.Paused())
            return;
        ApplyOffset(shown, materialIndex, propertyName, offset);
    }

    // Nothing for an index outside the renderer's materials.
    public static void ApplyOffset(Renderer shown, int index, string property, Vector2 value)
    {
        Material[] materials = shown.materials;
        if (materials == null || index < 0 || index >= materials.Length || materials[index] == null)
            return;
        materials[index].SetTextureOffset(property, value);
    }
}
