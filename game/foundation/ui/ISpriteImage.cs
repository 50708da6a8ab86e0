// A sprite of the 2D sprite and UI toolkit that shows an image of its
// sprite collection by name (an unknown name is logged by the sprite).
public interface ISpriteImage
{
    void SetSprite(string name);
}

// A toolkit sprite built from one texture: its texture and its rebuild.
public interface ITextureSprite
{
    OrvexEngine.Texture SpriteTexture { get; set; }
    void Build();
}
