using OrvexEngine;

// Scrolls the texture offset of one of the renderer's materials; holds the
// picture while the race is paused but keeps counting, so it jumps ahead
// when the pause ends.
public class PausingTextureScroller : TextureOffsetScroller
{
    public override void Step(float delta)
    {
        Renderer shown = GetComponent<Renderer>();
        if (shown == null)
            return;
        offset += speed * delta;
        if (!shown.enabled)
            return;
        if (SceneRaceLink.SessionExists() && SceneRaceLink.Paused())
            return;
        ApplyOffset(shown);
    }
}
