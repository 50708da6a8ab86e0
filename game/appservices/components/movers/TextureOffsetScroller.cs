using OrvexEngine;

// What the two texture scrollers share: the settings, the offset that grows
// by the speed each frame and its hand-over to one material of the renderer.
public abstract class TextureOffsetScroller : MonoBehaviour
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

    public abstract void Step(float delta);

    // Nothing for an index outside the renderer's materials.
    protected void ApplyOffset(Renderer shown)
    {
        Material[] materials = shown.materials;
        if (materials == null || materialIndex < 0 || materialIndex >= materials.Length || materials[materialIndex] == null)
            return;
        materials[materialIndex].SetTextureOffset(propertyName, offset);
    }
}
