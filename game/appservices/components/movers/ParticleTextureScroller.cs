using OrvexEngine;

// Scrolls a particle material's texture offset and starts over once the
// particle system (children included) has died out.
public class ParticleTextureScroller : TextureOffsetScroller
{
    public const string TurnLog = "ParticleTextureScroller: ";
    bool turnLogged;

    public override void Step(float delta)
    {
        Renderer shown = GetComponent<Renderer>();
        if (shown == null)
            return;
        offset += speed * delta;
        if (shown.enabled)
            ApplyOffset(shown);
        // Told once, when the texture has first scrolled a whole width.
        if (!turnLogged && (Mathf.Abs(offset.x) >= 1f || Mathf.Abs(offset.y) >= 1f))
        {
            turnLogged = true;
            Debug.Log(TurnLog + name + "'s texture has scrolled a whole turn frame " + Time.frameCount);
        }
        ParticleSystem particles = GetComponent<ParticleSystem>();
        if (particles != null && !particles.IsAlive(true))
            offset = Vector2.zero;
    }
}
