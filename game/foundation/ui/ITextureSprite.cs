// A toolkit sprite built from one texture: its texture and its rebuild.
public interface ITextureSprite
{
    OrvexEngine.Texture SpriteTexture { get; set; }
    void Build();
}
