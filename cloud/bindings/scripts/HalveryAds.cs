using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using OrvexEngine;

// The ads service's placements: slots the service fills with an ad, drawn
// by the service in a screen rectangle or handed to a script renderer.
// Placements and a session start asked for before the binding is ready are
// carried out when it is. Callbacks run inside the manager's update.
public class HalveryAds : MonoBehaviour
{
    public enum AdState
    {
        Hidden = 0,
        Shown = 1,
        Expanded = 2,
        Ready = 3,
        Failed = 4,
    }

    public enum RewardResult
    {
        NotCompleted = 0,
        Pending = 2,
        Granted = 3,
        ClaimFailed = 4,
    }

    public enum EventType
    {
        Image = 0,
        Link = 1,
    }

    public interface IAdRenderer
    {
        bool RenderImage(string placement, Texture2D texture);
        bool RenderContent(string placement, string contentType, byte[] content);
        void Show(string placement);
        void Hide(string placement);
    }

    public struct AdPlacement
    {
        public string name;
        public Rect rect;
        public IAdRenderer renderer;

        public AdPlacement(string name, IAdRenderer renderer, Rect rect)
        {
            this.name = name;
            this.renderer = renderer;
            this.rect = rect;
        }
    }

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void StateChangedHandler(string placement, AdState state);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void SizeChangedHandler(string placement, int width, int height);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    [return: MarshalAs(UnmanagedType.I1)]
    public delegate bool ActionInvokedHandler(string placement, string action);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void RewardChangedHandler(string placement, RewardResult result, string data);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    [return: MarshalAs(UnmanagedType.I1)]
    public delegate bool RenderableReadyHandler(string placement, string contentType, uint length, IntPtr content);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void RenderableHideShowHandler(string placement);

    // The game's answer to in-ad actions: true when it handled the action
    // (the service then hides the ad).
    public static ActionInvokedHandler ActionHandler;
    public static event StateChangedHandler StateChanged;
    public static event SizeChangedHandler SizeChanged;
    public static event RewardChangedHandler RewardChanged;

    // Replaceable by tests; the pause rule measures absences with it.
    public static Func<DateTime> Now = () => DateTime.UtcNow;

    const float SessionRestartSeconds = 600f;
    static readonly string[] imageContentTypes = { "image/png", "image/jpg", "image/jpeg" };

    static bool initialized;
    static bool sessionStarted;
    static bool sessionStartPending;
    static bool paused;
    static bool destroyed;
    static DateTime pausedAt;
    static readonly List<AdPlacement> pendingPlacements = new List<AdPlacement>();
    static readonly Dictionary<string, IAdRenderer> renderers = new Dictionary<string, IAdRenderer>();
    // Placements whose renderer went with its scene: showing one is no fault.
    static readonly HashSet<string> rendererGone = new HashSet<string>();

    // Kept alive for the process: native code holds their addresses.
    static readonly StateChangedHandler onState = OnStateChanged;
    static readonly SizeChangedHandler onSize = OnSizeChanged;
    static readonly ActionInvokedHandler onAction = OnActionInvoked;
    static readonly RewardChangedHandler onReward = OnRewardChanged;
    static readonly RenderableReadyHandler onReady = OnRenderableReady;
    static readonly RenderableHideShowHandler onShow = OnRenderableShow;
    static readonly RenderableHideShowHandler onHide = OnRenderableHide;

    [DllImport("__Internal")]
    static extern void _halvery_ads_setListenerCallbacks(StateChangedHandler state, SizeChangedHandler size,
                                                         ActionInvokedHandler action, RewardChangedHandler reward);
    [DllImport("__Internal")]
    static extern void _halvery_ads_setRendererCallbacks(RenderableReadyHandler ready, RenderableHideShowHandler show,
                                                         RenderableHideShowHandler hide);
    [DllImport("__Internal")]
    static extern void _halvery_ads_initialize();
    [DllImport("__Internal")]
    static extern void _halvery_ads_setGameScreen(int width, int height);
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.I1)]
    static extern bool _halvery_ads_isServiceAvailable();
    [DllImport("__Internal")]
    static extern void _halvery_ads_destroy();
    [DllImport("__Internal")]
    static extern void _halvery_ads_addPlacement(string placement, [MarshalAs(UnmanagedType.I1)] bool useRenderer);
    [DllImport("__Internal")]
    static extern void _halvery_ads_addPlacementOp(string placement, int x, int y, int width, int height);
    [DllImport("__Internal")]
    static extern void _halvery_ads_startSession();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.I1)]
    static extern bool _halvery_ads_showAd(string placement);
    [DllImport("__Internal")]
    static extern void _halvery_ads_hideAd(string placement);
    [DllImport("__Internal")]
    static extern void _halvery_ads_handleClick(string placement);
    [DllImport("__Internal")]
    static extern void _halvery_ads_trackEvent(string placement, int type, string parameter);
    [DllImport("__Internal")]
    static extern void _halvery_ads_setTargetingParams(string json);
    [DllImport("__Internal")]
    static extern void _halvery_ads_refresh(string placement);

    public static bool IsInitialized()
    {
        return initialized;
    }

    static bool Ready
    {
        get { return HalveryManager.IsInitialized && initialized; }
    }

    void Start()
    {
        TryInitialize();
    }

    void Update()
    {
        TryInitialize();
    }

    void OnDestroy()
    {
        if (Application.isEditor)
            return;
        HalveryLog.Log("HalveryAds: destroy");
        destroyed = true;
        _halvery_ads_destroy();
    }

    void OnApplicationPause(bool pausing)
    {
        if (!sessionStarted)
            return;
        if (pausing)
        {
            paused = true;
            pausedAt = Now();
            return;
        }
        if (!paused)
            return;
        float seconds = (float)(Now() - pausedAt).TotalSeconds;
        if (seconds >= SessionRestartSeconds)
        {
            _halvery_ads_startSession();
            HalveryLog.Log("HalveryAds: session restarted after " + seconds + " s in the background");
        }
    }

    internal static void TellGameScreen()
    {
        _halvery_ads_setGameScreen(Screen.width, Screen.height);
    }

    static void TryInitialize()
    {
        if (!initialized && HalveryManager.IsInitialized && _halvery_ads_isServiceAvailable())
            Initialize();
    }

    static void Initialize()
    {
        if (!HalveryManager.IsInitialized)
            return;
        _halvery_ads_setListenerCallbacks(onState, onSize, onAction, onReward);
        _halvery_ads_setRendererCallbacks(onReady, onShow, onHide);
        // The requests give the game's screen, which a desktop window makes
        // smaller than the display.
        TellGameScreen();
        _halvery_ads_initialize();
        initialized = true;
        if (sessionStartPending)
            StartSession();
        foreach (AdPlacement placement in pendingPlacements)
        {
            if (placement.renderer != null)
                AddPlacement(placement.name, placement.renderer);
            else if (placement.rect.height == 0 || placement.rect.width == 0)
                AddPlacement(placement.name, null);
            else
                AddPlacement(placement.name, (int)placement.rect.x, (int)placement.rect.y, (int)placement.rect.width,
                             (int)placement.rect.height);
        }
    }

    // A placement drawn by the renderer, or, without one, shown by the
    // service itself without a rectangle.
    public static void AddPlacement(string name, IAdRenderer renderer)
    {
        if (!Ready)
        {
            pendingPlacements.Add(new AdPlacement(name, renderer, new Rect(0, 0, 0, 0)));
            return;
        }
        if (renderer != null)
        {
            rendererGone.Remove(name);
            if (renderers.ContainsKey(name))
            {
                renderers[name] = renderer;
            }
            else
            {
                renderers.Add(name, renderer);
                _halvery_ads_addPlacement(name, true);
            }
        }
        else
        {
            _halvery_ads_addPlacement(name, false);
        }
        HalveryLog.Log("HalveryAds: placement " + name);
    }

    // A placement the service shows itself in the screen rectangle.
    public static void AddPlacement(string name, int x, int y, int width, int height)
    {
        if (!Ready)
        {
            pendingPlacements.Add(new AdPlacement(name, null, new Rect(x, y, width, height)));
            return;
        }
        _halvery_ads_addPlacementOp(name, x, y, width, height);
        HalveryLog.Log("HalveryAds: placement " + name + " at " + x + "," + y + " " + width + "x" + height);
    }

    public static void RemoveRenderer(string name)
    {
        renderers.Remove(name);
    }

    // A renderer going away leaves its placement registered with the service,
    // which may still ask it to show; a later renderer of the name takes over.
    public static void RemoveRenderer(string name, IAdRenderer renderer)
    {
        IAdRenderer held;
        if (name != null && renderers.TryGetValue(name, out held) && held == renderer)
        {
            renderers.Remove(name);
            rendererGone.Add(name);
        }
    }

    public static void StartSession()
    {
        if (!sessionStarted && Ready)
        {
            _halvery_ads_startSession();
            sessionStarted = true;
            HalveryLog.Log("HalveryAds: session started");
        }
        else
        {
            sessionStartPending = true;
        }
    }

    public static bool ForwardPlacementIfEnabled(string name)
    {
        if (!Ready)
        {
            HalveryLog.Log("HalveryAds: not showing " + name + " (manager initialized: " +
                           HalveryManager.IsInitialized + ", ads initialized: " + initialized + ")");
            return false;
        }
        HalveryLog.Log("HalveryAds: showing " + name);
        return _halvery_ads_showAd(name);
    }

    public static void HideAd(string name)
    {
        if (Ready)
            _halvery_ads_hideAd(name);
    }

    public static void SetTargetingParams(object parameters)
    {
        if (Ready)
            _halvery_ads_setTargetingParams(HalveryJson.Serialize(parameters));
    }

    public static void HandleClick(string name)
    {
        if (Ready)
            _halvery_ads_handleClick(name);
    }

    public static void TrackEvent(string name, EventType type, string parameter)
    {
        if (Ready)
            _halvery_ads_trackEvent(name, (int)type, parameter);
    }

    public static void Refresh(string name)
    {
        if (Ready)
            _halvery_ads_refresh(name);
    }

    // Lets a test start from a binding that was never initialised.
    public static void ResetForTests()
    {
        initialized = false;
        sessionStarted = false;
        sessionStartPending = false;
        paused = false;
        destroyed = false;
        pendingPlacements.Clear();
        renderers.Clear();
        rendererGone.Clear();
        ActionHandler = null;
        StateChanged = null;
        SizeChanged = null;
        RewardChanged = null;
        Now = () => DateTime.UtcNow;
    }

    static void OnStateChanged(string placement, AdState state)
    {
        if (StateChanged != null && !destroyed)
            StateChanged(placement, state);
    }

    static void OnSizeChanged(string placement, int width, int height)
    {
        if (SizeChanged != null && !destroyed)
            SizeChanged(placement, width, height);
    }

    static bool OnActionInvoked(string placement, string action)
    {
        if (ActionHandler != null && !destroyed)
            return ActionHandler(placement, action);
        return false;
    }

    static void OnRewardChanged(string placement, RewardResult result, string data)
    {
        if (RewardChanged != null && !destroyed)
            RewardChanged(placement, result, data);
    }

    static bool OnRenderableReady(string placement, string contentType, uint length, IntPtr content)
    {
        IAdRenderer renderer;
        if (destroyed || placement == null || !renderers.TryGetValue(placement, out renderer))
        {
            if (!destroyed && placement != null && rendererGone.Contains(placement))
                HalveryLog.Log("HalveryAds: content for " + placement + ", whose renderer is not in this scene");
            else
                HalveryLog.LogWarning("HalveryAds: content for " + placement + " without a renderer");
            return false;
        }
        byte[] bytes = new byte[length];
        if (length > 0)
            Marshal.Copy(content, bytes, 0, (int)length);
        if (Array.IndexOf(imageContentTypes, contentType) >= 0)
        {
            // Made in the format a JPEG decodes into, which devices draw as
            // it is; the default one would be converted on upload.
            var texture = new Texture2D(1, 1, TextureFormat.RGB24, true);
            if (!texture.LoadImage(bytes))
                return false;
            return renderer.RenderImage(placement, texture);
        }
        return renderer.RenderContent(placement, contentType, bytes);
    }

    static void OnRenderableShow(string placement)
    {
        IAdRenderer renderer;
        if (!destroyed && placement != null && renderers.TryGetValue(placement, out renderer))
            renderer.Show(placement);
        else if (placement != null && rendererGone.Contains(placement))
            HalveryLog.Log("HalveryAds: show for " + placement + ", whose renderer is not in this scene");
        else
            HalveryLog.LogWarning("HalveryAds: show for " + placement + " without a renderer");
    }

    static void OnRenderableHide(string placement)
    {
        IAdRenderer renderer;
        if (!destroyed && placement != null && renderers.TryGetValue(placement, out renderer))
            renderer.Hide(placement);
        else if (placement != null && rendererGone.Contains(placement))
            HalveryLog.Log("HalveryAds: hide for " + placement + ", whose renderer is not in this scene");
        else
            HalveryLog.LogWarning("HalveryAds: hide for " + placement + " without a renderer");
    }
}
