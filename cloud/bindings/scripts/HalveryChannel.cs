using System;
using System.Runtime.InteropServices;
using OrvexEngine;

// The publisher's video channel: opens its full-screen view, closes it,
// steps back inside it and reports its notices as static events, raised
// inside the client's update. The channel's interface sounds play through
// an audio source on this object, from audio resources of the same names.
public class HalveryChannel : MonoBehaviour
{
    [StructLayout(LayoutKind.Sequential)]
    public struct HalveryChannelParams
    {
        public int width;
        public int height;
        public string text1; // channel id
        public string text2; // video id
        public string text3; // group id
        public string clientId;
        [MarshalAs(UnmanagedType.I1)]
        public bool option;
    }

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void PlayAudioDelegate(string soundName);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void EventHandler();
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    public delegate void ContentEventHandler(int count);

    const string AudioResourceFolder = "halverydata/audio/sfx/channel/";

    public static event EventHandler Shown;
    public static event EventHandler Cancelled;
    public static event EventHandler LoadingError;
    public static event EventHandler Closed;
    public static event ContentEventHandler NewContentAvailable;

    public static int NewContentCount { get; set; }

    static AudioSource audioSource;
    static string clientId;

    // Kept alive for the process: native code holds their addresses.
    static readonly PlayAudioDelegate onPlayAudio = PlayAudioClip;
    static readonly EventHandler onShown = OnShown;
    static readonly EventHandler onCancelled = OnCancelled;
    static readonly EventHandler onClosed = OnClosed;
    static readonly EventHandler onLoadingError = OnLoadingError;
    static readonly ContentEventHandler onNewContent = OnNewContentAvailable;

    [DllImport("__Internal")]
    static extern void _halvery_channel_setCallbacks(PlayAudioDelegate playAudio, EventHandler shown,
                                                     EventHandler cancelled, EventHandler closed,
                                                     EventHandler loadingError, ContentEventHandler newContent);
    [DllImport("__Internal")]
    static extern void _halvery_channel_openView(ref HalveryChannelParams parameters);
    [DllImport("__Internal")]
    static extern void _halvery_channel_loadChannelFromUrl(string url, ref HalveryChannelParams parameters);
    [DllImport("__Internal")]
    static extern void _halvery_channel_closeView();
    [DllImport("__Internal")]
    static extern void _halvery_channel_navigateBack();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.I1)]
    static extern bool _halvery_channel_isChannelViewOpened();
    [DllImport("__Internal")]
    static extern void _halvery_channel_destroy();

    void Start()
    {
        NewContentCount = 0;
        HalveryManager manager = GetComponent<HalveryManager>();
        clientId = manager != null && manager.AppCredentials != null ? manager.AppCredentials.clientId : null;
        audioSource = gameObject.AddComponent("AudioSource") as AudioSource;
        _halvery_channel_setCallbacks(onPlayAudio, onShown, onCancelled, onClosed, onLoadingError, onNewContent);
    }

    void Update()
    {
        if (Input.GetKeyUp(KeyCode.Escape))
            _halvery_channel_navigateBack();
    }

    void OnDestroy()
    {
        if (!Application.isEditor)
            _halvery_channel_destroy();
    }

    public static void OpenView(string text3, bool option)
    {
        OpenView(null, null, text3, option);
    }

    public static void OpenView(string text1, string text3, bool option)
    {
        OpenView(text1, null, text3, option);
    }

    public static void OpenView(string text1, string text2, string text3, bool option)
    {
        var parameters = new HalveryChannelParams();
        parameters.text1 = text1;
        parameters.text2 = text2;
        parameters.text3 = text3;
        parameters.clientId = clientId;
        parameters.option = option;
        OpenView(parameters);
    }

    public static void OpenView(HalveryChannelParams parameters)
    {
        // A view without a size takes the game's screen.
        HalveryAds.TellGameScreen();
        _halvery_channel_openView(ref parameters);
    }

    public static void LoadChannelFromUrl(string url, bool option)
    {
        var parameters = new HalveryChannelParams();
        parameters.width = Screen.width;
        parameters.height = Screen.height;
        parameters.text1 = "";
        parameters.text2 = "";
        parameters.text3 = "";
        parameters.clientId = clientId;
        parameters.option = option;
        _halvery_channel_loadChannelFromUrl(url, ref parameters);
    }

    public static void CloseView()
    {
        _halvery_channel_closeView();
    }

    public static bool IsChannelViewOpened()
    {
        return _halvery_channel_isChannelViewOpened();
    }

    public static void PlayAudioClip(string soundName)
    {
        AudioClip clip = Resources.Load(AudioResourceFolder + soundName, typeof(AudioClip)) as AudioClip;
        if (clip != null && audioSource != null)
            PlayClip(clip);
        if (SoundRequested != null)
            SoundRequested(soundName);
    }

    [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.NoInlining)]
    static void PlayClip(AudioClip clip)
    {
        audioSource.PlayOneShot(clip, 1.0f);
    }

    // Every sound the channel asked for, found or not (tests, diagnostics).
    public static event PlayAudioDelegate SoundRequested;

    static void OnShown()
    {
        if (Shown != null)
            Shown();
    }

    static void OnCancelled()
    {
        if (Cancelled != null)
            Cancelled();
    }

    static void OnClosed()
    {
        if (Closed != null)
            Closed();
    }

    static void OnLoadingError()
    {
        if (LoadingError != null)
            LoadingError();
    }

    static void OnNewContentAvailable(int count)
    {
        NewContentCount = count;
        if (NewContentAvailable != null)
            NewContentAvailable(count);
    }
}
