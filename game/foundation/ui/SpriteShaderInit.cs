using OrvexEngine;

// Gives the toolkit sprites of its game object the "off" shader at awake:
// the sprites their own material copy, the texture sprite its shared one.
public class SpriteShaderInit : MonoBehaviour
{
    public Component firstSprite;
    public Component secondSprite;
    public Component textureSprite;

    public void Awake()
    {
        foreach (Component component in GetComponents(typeof(MonoBehaviour)))
        {
            if (component is ITextureSprite)
            {
                if (textureSprite == null)
                    textureSprite = component;
            }
            else if (component is ISpriteImage)
            {
                if (firstSprite == null)
                    firstSprite = component;
                else if (secondSprite == null)
                    secondSprite = component;
            }
        }
        if (firstSprite != null)
            LocalizedSprite.SetShader(firstSprite, false);
        if (secondSprite != null)
            LocalizedSprite.SetShader(secondSprite, false);
        if (textureSprite != null)
            LocalizedSprite.SetSharedShader(textureSprite, false);
    }
}
