using System.Collections;
using OrvexEngine;

// What the bundle downloader shows and whom it hands over to: the message and
// progress popups of the menus, and the asset bundle loader.
public interface IDownloaderScreens
{
    // Opens a message popup; the routine ends when the popup has been shown.
    IEnumerator ShowMessage(string text, Vector3 position, int order, GameObject anchor, bool flag);
    // Whether a message popup the player closes is open now (a status line
    // at the loading panel is none).
    bool IsMessageOpen { get; }
    // Closes that message, the player's part done for them.
    void CloseMessage();
    // Opens the progress popup (not waited for).
    void OpenProgress(string text, Vector3 position, int order, GameObject anchor, bool flag);
    bool IsProgressOpen { get; }
    void SetProgress(string text, int percent);
    void CloseProgress();
    // Starts the asset bundle loader's loading routines.
    void BeginBundleLoading();
}
