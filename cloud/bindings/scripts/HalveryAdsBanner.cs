using System.Collections.Generic;
using OrvexEngine;

// An image banner drawn by the game: the renderer of one ad placement. The
// ad's image arrives through the ads service's renderer view; once it is
// ready the banner asks the service to show it, and while shown it draws
// the image in its rectangle (fractions of the screen, y from the top),
// above the scene and below full-screen ads. A tap on it is the ad's click.
// Drawn over the scene, it would cover the game's popups: while the game
// says they cover it, it is neither drawn nor tapped.
// A banner placement is registered with the service once per name; a later
// banner of the same name takes the registration over, with the image the
// placement holds (the earlier banner stops drawing), and hands both back
// when it goes. The banner stays disabled (no GUI pass of its own) until
// its ad is shown. One that does not show itself when ready (a banner kept
// for the screens that show it, such as the race's pause) takes its ad off
// at a level change: the screen that showed it is gone.
// The service shows one ad at a time: an ad of a higher rank (a rewarded
// video) takes the screen from the banner; a banner that shows itself
// comes back once that ad has left, wherever it was watched.
public class HalveryAdsBanner : MonoBehaviour, HalveryAds.IAdRenderer
{
    public string placement = "banner";
    public float x = 0f, y = 0.85f, width = 1f, height = 0.15f;
    public int guiDepth = -900;
    public bool showWhenReady = true;

    // Set by the game: whether its popups cover the banner now.
    public static System.Func<bool> Covered = () => false;
    // Asks the service to show a placement; a test puts a stand-in here.
    public static System.Func<string, bool> ShowPlacement = HalveryAds.ForwardPlacementIfEnabled;

    // The live banners of each placement, the last one drawing it.
    static readonly Dictionary<string, List<HalveryAdsBanner>> banners = new Dictionary<string, List<HalveryAdsBanner>>();

    Texture2D image;
    bool shown;
    // Taken off the screen by the service, not by the game, and the ad
    // that took the screen from it, once that ad is shown.
    bool hiddenWhileShown;
    string displacedBy;
    bool hidingItself;

    public bool IsShowing() { return shown && image != null; }

    void Awake()
    {
        HalveryAds.StateChanged += OnAdState;
        List<HalveryAdsBanner> live = LiveBanners(placement);
        if (live.Count > 0)
        {
            HalveryAdsBanner earlier = live[live.Count - 1];
            // Off screen first: the service shows an ad on screen only once.
            if (earlier.shown)
                HideItself();
            earlier.StopDrawing();
            image = earlier.image;
        }
        live.Add(this);
        HalveryAds.AddPlacement(placement, this);
        if (image != null && showWhenReady)
            ShowPlacement(placement);
    }

    void OnDestroy()
    {
        HalveryAds.StateChanged -= OnAdState;
        if (shown)
            HideItself();
        shown = false;
        List<HalveryAdsBanner> live = LiveBanners(placement);
        bool drawing = Drawing;
        live.Remove(this);
        HalveryAds.RemoveRenderer(placement, this);
        if (drawing && live.Count > 0)
        {
            HalveryAdsBanner earlier = live[live.Count - 1];
            if (image != null)
                earlier.image = image;
            HalveryAds.AddPlacement(placement, earlier);
        }
    }

    static List<HalveryAdsBanner> LiveBanners(string name)
    {
        string key = name ?? string.Empty;
        List<HalveryAdsBanner> live;
        if (!banners.TryGetValue(key, out live))
        {
            live = new List<HalveryAdsBanner>();
            banners[key] = live;
        }
        return live;
    }

    bool Drawing
    {
        get
        {
            List<HalveryAdsBanner> live = LiveBanners(placement);
            return live.Count > 0 && live[live.Count - 1] == this;
        }
    }

    void StopDrawing()
    {
        shown = false;
        enabled = false;
        hiddenWhileShown = false;
        displacedBy = null;
    }

    void OnAdState(string name, HalveryAds.AdState state)
    {
        if (name != placement)
        {
            FollowOtherAd(name, state);
            return;
        }
        if (state != HalveryAds.AdState.Ready || shown || !showWhenReady || !Drawing)
            return;
        ShowAgain();
    }

    // Another placement shown right after this banner went off the screen
    // took the screen from it; once it is hidden (or failed) the banner asks
    // to be shown again.
    void FollowOtherAd(string name, HalveryAds.AdState state)
    {
        if (!showWhenReady || !Drawing || shown)
            return;
        if (state == HalveryAds.AdState.Shown && hiddenWhileShown && displacedBy == null)
        {
            displacedBy = name;
            return;
        }
        if (name != displacedBy || (state != HalveryAds.AdState.Hidden && state != HalveryAds.AdState.Failed))
            return;
        hiddenWhileShown = false;
        displacedBy = null;
        ShowAgain();
    }

    void ShowAgain()
    {
        // A show asked for while the placement had no ad (its fetch failed,
        // the cloud gone) is still pending with the service as it reports the
        // new ad, and the pending one refuses this ask; dropped, the ask is
        // carried out, else the banner stayed off until the next level.
        if (!ShowPlacement(placement))
        {
            HideItself();
            ShowPlacement(placement);
        }
    }

    void OnLevelWasLoaded(int level)
    {
        if (shown && !showWhenReady && Drawing)
            HideItself();
    }

    void HideItself()
    {
        hidingItself = true;
        HalveryAds.HideAd(placement);
        hidingItself = false;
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
        hiddenWhileShown = false;
        displacedBy = null;
        Debug.Log("Ad placement " + name + " banner shown");
    }

    public void Hide(string name)
    {
        if (shown)
        {
            hiddenWhileShown = !hidingItself;
            displacedBy = null;
        }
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
