using System.Collections;
using OrvexEngine;

// The bundle downloader's screens in the start scene, before the menu's
// popup manager exists: its message popups (the loading message at its
// loading panel, the offline message) and its progress popup, each made
// from its prefab where the downloader asks and in front of what it is
// shown at; and its hand-over to the asset bundle loader. It fills the
// foundation's downloader slot while it is enabled.
public sealed class DownloaderPopups : MonoBehaviour, IDownloaderScreens
{
    // Towards the camera from the position asked for: the message, the
    // progress popup over it, a message of its own over everything.
    public const float MessageDepth = -10f;
    public const float ProgressDepth = -20f;
    public const float LooseMessageDepth = -40f;

    GameObject message;
    MenuPanel messagePanel;
    bool messageAtPanel;
    DownloadProgressPopup progress;
    int shownPercent = -1;

    public void OnEnable()
    {
        FoundationServices.DownloaderScreens = this;
    }

    public void OnDisable()
    {
        if (ReferenceEquals(FoundationServices.DownloaderScreens, this))
            FoundationServices.DownloaderScreens = null;
    }

    // The loading panel's status line, under the progress popup once the
    // bundles download, is no message the player is shown.
    public bool IsMessageOpen
    {
        get { return message != null && !messageAtPanel; }
    }

    public bool IsProgressOpen
    {
        get { return progress != null; }
    }

    // Ends once the popup shows; the player closes it, or it goes with what it is shown at.
    public IEnumerator ShowMessage(string text, Vector3 position, int order, GameObject anchor, bool atAnchor)
    {
        if (message != null)
            Destroy(message);
        // At the loading panel a status line that goes with it; elsewhere
        // (the panel gone too) the game's message popup, which the player closes.
        bool atPanel = atAnchor && anchor != null;
        PopupDescriptor request = atPanel ? (PopupDescriptor)new LoadingMessageRequest(text) : ScreenPopups.Message(text);
        message = Open(request, position, anchor, atPanel, atPanel ? MessageDepth : LooseMessageDepth);
        messageAtPanel = atPanel;
        messagePanel = message != null ? message.GetComponent<MenuPanel>() : null;
        if (message != null)
            Log("message shown: " + text);
        yield return new WaitForEndOfFrame();
    }

    public void CloseMessage()
    {
        if (!IsMessageOpen)
            return;
        Destroy(message);
        message = null;
        Log("message closed");
    }

    public void OpenProgress(string text, Vector3 position, int order, GameObject anchor, bool atAnchor)
    {
        CloseProgress();
        GameObject made = Open(new ProgressPopupRequest(text), position, anchor, atAnchor, ProgressDepth);
        progress = made != null ? made.GetComponent<DownloadProgressPopup>() : null;
        if (made != null && progress == null)
        {
            Debug.LogError("DownloaderPopups: " + ProgressPopupRequest.PrefabPath + " has no progress popup");
            Destroy(made);
        }
        else if (progress != null)
            Log("progress popup shown: " + text);
        shownPercent = -1;
    }

    public void SetProgress(string text, int percent)
    {
        if (progress == null)
            return;
        progress.SetProgress(text, percent);
        if (percent != shownPercent)
            Log("progress " + text);
        shownPercent = percent;
    }

    public void CloseProgress()
    {
        if (progress != null)
            Destroy(progress.gameObject);
        progress = null;
    }

    // The loader's start-up bundles, which its start left to the hand-over:
    // from the content host (its shared folder, through the bundle cache),
    // or the game's own after a start that found no host.
    public void BeginBundleLoading()
    {
        if (!AssetBundleLoader.Exists)
        {
            Debug.LogError("DownloaderPopups: no asset bundle loader to hand the bundles over to");
            return;
        }
        AssetBundleLoader.Instance.BeginLoading();
    }

    // A message the player closed goes.
    void Update()
    {
        if (message != null && messagePanel != null && (messagePanel.accepted || messagePanel.dismissed))
        {
            Destroy(message);
            message = null;
        }
    }

    static GameObject Open(PopupDescriptor request, Vector3 position, GameObject anchor, bool atAnchor, float depth)
    {
        GameObject popup = request.Instantiate(position);
        MenuPanel panel = popup != null ? popup.GetComponent<MenuPanel>() : null;
        if (panel == null)
        {
            Debug.LogError("DownloaderPopups: " + request.resourcePath + " gives no popup with a panel");
            if (popup != null)
                Destroy(popup);
            return null;
        }
        if (atAnchor && anchor != null)
            popup.transform.parent = anchor.transform;
        popup.transform.position = new Vector3(position.x, position.y, position.z + depth);
        popup.transform.rotation = Quaternion.identity;
        panel.SetArguments(new EventPayload(request.GetArguments()));
        panel.Open();
        return popup;
    }

    static void Log(string text)
    {
        Debug.Log("DownloaderPopups: " + text);
    }
}
