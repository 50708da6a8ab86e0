using System;
using System.Collections.Generic;
using OrvexEngine;

// How the menu screens put a request in front of the player: through the
// shared popup manager, whose handle ends when the popup has closed; the
// request's result is then 1 (accepted) or 2 (declined), and stays 0 when
// nothing could be shown. Tests replace Show and ShowAfterClosing.
public static class ScreenPopups
{
    public static Func<PopupDescriptor, Vector3, object> Show = ShowThroughManager;
    // Closes the named panels first, then shows the request.
    public static Func<PopupDescriptor, IEnumerable<string>, object> ShowAfterClosing = ShowAfterClosingThroughManager;

    public static object Open(PopupDescriptor request)
    {
        return Show(request, Vector3.zero);
    }

    // A popup with one text.
    public static PopupDescriptor Message(string text)
    {
        return new PopupKind28(text);
    }

    // A status notice with one text; it stays until the waiting popups are closed.
    public static PopupDescriptor Status(string text)
    {
        return new PopupKind32(text);
    }

    // A question with a title and a body that the player accepts or declines.
    public static PopupDescriptor Confirm(string title, string body)
    {
        return new PopupKind29(title, body, true);
    }

    public static string Localized(string key)
    {
        return LocalizationStringTable.Instance.GetString(key);
    }

    public static void Reset()
    {
        Show = ShowThroughManager;
        ShowAfterClosing = ShowAfterClosingThroughManager;
    }

    static object ShowThroughManager(PopupDescriptor request, Vector3 at)
    {
        if (!PopupManager.Exists)
        {
            Debug.LogError("ScreenPopups: no popup manager to show " + request.GetType().Name);
            return null;
        }
        return PopupManager.Instance.Show(request, at.x, at.y, at.z);
    }

    static object ShowAfterClosingThroughManager(PopupDescriptor request, IEnumerable<string> panels)
    {
        if (!PopupManager.Exists)
        {
            Debug.LogError("ScreenPopups: no popup manager to show " + request.GetType().Name);
            return null;
        }
        return PopupManager.Instance.ShowAfterBroadcasts(request, panels, 0f, 0f, 0f, false, null, true);
    }
}
