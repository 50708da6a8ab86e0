// A sprite of the 2D sprite and UI toolkit that shows an image of its
// sprite collection by name (an unknown name is logged by the sprite).
public interface ISpriteImage
{
    void SetSprite(string name);
}
