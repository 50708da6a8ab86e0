using OrvexEngine;

// What the environment hands one texture layer: its texture, whether it
// shows, its alpha and its scrolling.
public sealed class TextureLayerSettings
{
    public Texture texture;
    public bool enabled;
    public float alpha = 1f;
    public bool scrolling;
    public Vector2 scrollSpeed = new Vector2(1f, 0f);
}
