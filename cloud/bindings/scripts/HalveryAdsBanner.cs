using OrvexEngine;

// An image banner drawn by the game: the renderer of one ad placement. The
// ad's image arrives through the ads service's renderer view; once it is
// ready the banner asks the service to show it, and while shown it draws
// the image in its rectangle (fractions of the screen, y from the top),
// above the scene and below full-screen ads. A tap on it is the ad's click.
// Drawn over the scene, it would cover the game's popups: while the game
// says they cover it, it is neither drawn nor tapped.
// A banner placement is registered with the service once per name; a later
// banner of the same name takes the registration over. The banner stays
// disabled (no GUI pass of its own) until its ad is shown.
public class HalveryAdsBanner : MonoBehaviour, HalveryAds.IAdRenderer
{
    public string placement = "banner";
    public float x = 0f, y = 0.85f, width = 1f, height = 0.15f;
    public int guiDepth = -900;

    // Set by the game: whether its popups cover the banner now.
    public static System.Func<bool> Covered = () => false;

    Texture2D image;
    bool shown;

    public bool IsShowing() { return shown && image != null; }

    void Awake()
    {
        HalveryAds.StateChanged += OnAdState;
        HalveryAds.AddPlacement(placement, this);
    }

    void OnDestroy()
    {
        HalveryAds.StateChanged -= OnAdState;
        if (shown)
            HalveryAds.HideAd(placement);
        shown = false;
        HalveryAds.RemoveRenderer(placement, this);
    }

    void OnAdState(string name, HalveryAds.AdState state)
    {
        if (name == placement && state == HalveryAds.AdState.Ready && !shown)
            HalveryAds.ForwardPlacementIfEnabled(placement);
    }

    public bool RenderImage(string name, Texture2D texture)
    {
        if (texture == null)
            return false;
        image = texture;
        image.wrapMode = TextureWrapMode.Clamp;
        Debug.Log("Ad placement " + name + " banner " + texture.width + "x" + texture.height + " ready");
        return true;
    }

    // Only images are drawn here.
    public bool RenderContent(string name, string contentType, byte[] content)
    {
        return false;
    }

    public void Show(string name)
    {
        shown = true;
        enabled = true;
        Debug.Log("Ad placement " + name + " banner shown");
    }

    public void Hide(string name)
    {
        shown = false;
        enabled = false;
    }

    void OnGUI()
    {
        if (!shown || image == null || Covered())
            return;
        GUI.depth = guiDepth;
        var place = new Rect(Screen.width * x, Screen.height * y, Screen.width * width, Screen.height * height);
        GUI.PaintTexture(place, image, TextureFit.FitInside, true);
        Event pressed = Event.active;
        if (pressed.type == EventType.ButtonPress && place.Contains(pressed.pointerPosition))
        {
            pressed.Use();
            HalveryAds.HandleClick(placement);
        }
    }
}
