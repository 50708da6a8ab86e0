using OrvexEngine;

// Scrolls a particle material's texture offset and starts over once the
// particle system (children included) has died out.
public class ParticleTextureScroller : MonoBehaviour
{
    public string propertyName = PausingTextureScroller.DefaultProperty;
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
        if (shown.enabled)
            PausingTextureScroller.ApplyOffset(shown, materialIndex, propertyName, offset);
        ParticleSystem particles = GetComponent<ParticleSystem>();
        if (particles != null && !particles.IsAlive(true))
            offset = Vector2.zero;
    }
}
