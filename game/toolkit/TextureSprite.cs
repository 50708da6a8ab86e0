using OrvexEngine;

// A sprite that shows one whole texture on its object's quad: the texture is
// set, then the sprite is rebuilt, which puts it on the renderer's own
// material.
public sealed class TextureSprite : BaseBehaviour, ITextureSprite
{
    public Texture texture;

    public Texture SpriteTexture
    {
        get { return texture; }
        set { texture = value; }
    }

    public override void Awake()
    {
        base.Awake();
        if (texture != null)
            Build();
    }

    public void Build()
    {
        Renderer shown = GetComponent<Renderer>();
        if (shown == null)
        {
            Debug.LogError("TextureSprite: " + name + " has no renderer to draw on");
            return;
        }
        if (shown.material != null)
            shown.material.mainTexture = texture;
    }
}
