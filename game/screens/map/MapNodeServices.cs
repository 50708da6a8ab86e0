using System;
using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

public static class MapNodeServices
{
    public static IMapNodeServices Current;
    // The debug menu's reveal-all switch: every node shown unlocked.
    public static bool RevealAll;

    // Shows a request and waits for it to close; replaceable by tests.
    public static Func<PopupDescriptor, object> ShowRequest = descriptor =>
        PopupManager.Exists ? (object)PopupManager.Instance.Show(descriptor) : null;

    public static void Reset()
    {
        Current = null;
        RevealAll = false;
        ShowRequest = descriptor => PopupManager.Exists ? (object)PopupManager.Instance.Show(descriptor) : null;
    }
}
