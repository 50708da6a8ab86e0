using OrvexEngine;

// Scrolls a particle material's texture offset and starts over once the
// particle system (children included) has died out.
public class ParticleTextureScroller : TextureOffsetScroller
{
    public override void Step(float delta)
    {
        Renderer shown = GetComponent<Renderer>();
        if (shown == null)
            return;
        offset += speed * delta;
        if (shown.enabled)
            ApplyOffset(shown);
        ParticleSystem particles = GetComponent<ParticleSystem>();
        if (particles != null && !particles.IsAlive(true))
            offset = Vector2.zero;
    }
}
