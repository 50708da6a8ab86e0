#if DEVELOPMENT_BUILD
using System.Collections.Generic;
using OrvexEngine;

// Two services the game itself never calls, each tried from one button:
// the engine's social platform signs the local user in
// (SocialPlatformBridge), and the native bundle downloader saves one
// address under the data home. The downloader answers on its own thread;
// the answers are logged here on the main thread.
public class PlatformServicesTestPanel : BaseBehaviour
{
    public const string SignInCaption = "Social platform sign-in";
    public const string DownloadCaption = "Download a bundle";

    // Scene setting: the address the download button fetches.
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
            Debug.Log("Bundle test: downloading " + bundleAddress);
            FoundationServices.BundlePlugin.SetCallbacks(downloaded, failed);
            FoundationServices.BundlePlugin.StartBundleDownload(bundleAddress);
        }
        gui.Label("Signed in as: " + (SocialPlatformBridge.LocalUserId ?? "nobody"));
    }
}
#endif
