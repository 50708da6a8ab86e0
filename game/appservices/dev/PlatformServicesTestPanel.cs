#if DEVELOPMENT_BUILD
using System.Collections.Generic;
using OrvexEngine;

// Services the game itself never calls, each tried from one button: the
// engine's social platform signs the local user in (SocialPlatformBridge),
// the native bundle downloader saves one address under the data home, and
// the mail hand-off opens a prepared message in the system's mail program. The downloader answers on its own thread;
// the answers are logged here on the main thread.
public class PlatformServicesTestPanel : BaseBehaviour
{
    public const string SignInCaption = "Social platform sign-in";
    public const string DownloadCaption = "Download a bundle";
    public const string MailCaption = "Send a mail";
    public const string MailRecipient = "developer@example.com";
    public const string MailSubject = "Panel test & report";
    public const string MailBody = "Sent from the developer panels.";
    public const string NoCloudLine = "Bundle test: the game has no cloud to download from";

    // Scene setting: the address the download button fetches, a path on the
    // cloud (see CloudAddress) or a whole address.
    public string bundleAddress = "";

    readonly Queue<string> reports = new Queue<string>();
    DataReceivedCallback downloaded;
    ErrorReceivedCallback failed;

    public override void Awake()
    {
        base.Awake();
        downloaded = url => Report("Bundle test: downloaded " + url);
        failed = (url, message) => Report("Bundle test: " + url + " failed: " + message);
    }

    void Report(string line)
    {
        lock (reports)
            reports.Enqueue(line);
    }

    public void Update()
    {
        while (true)
        {
            string line;
            lock (reports)
            {
                if (reports.Count == 0)
                    return;
                line = reports.Dequeue();
            }
            Debug.Log(line);
        }
    }

    public void OnGUI()
    {
        Draw(DevLayout.Current);
    }

    public void Draw(IDevLayout gui)
    {
        if (gui.Button(SignInCaption))
            SocialPlatformBridge.Authenticate();
        if (gui.Button(DownloadCaption))
        {
            string address = CloudAddress.Resolve(bundleAddress);
            if (string.IsNullOrEmpty(address))
            {
                Debug.Log(NoCloudLine);
                return;
            }
            Debug.Log("Bundle test: downloading " + address);
            FoundationServices.BundlePlugin.SetCallbacks(downloaded, failed);
            FoundationServices.BundlePlugin.StartBundleDownload(address);
        }
        if (gui.Button(MailCaption))
        {
            Debug.Log("Mail test: opening a mail to " + MailRecipient + " about \"" + MailSubject + "\"");
            SystemServices.SendMessage(MailRecipient, MailSubject, MailBody);
        }
        gui.Label("Signed in as: " + (SocialPlatformBridge.LocalUserId ?? "nobody"));
    }
}
#endif
