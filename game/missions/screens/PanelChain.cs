using System.Collections;
using OrvexEngine;

// Shows a popup alone: the panels it replaces close first, and listeners
// hear when the exclusive popup begins and ends.
public static class PanelChain
{
    // [bool showing]
    public const string ExclusivePopupEvent = "ExclusivePopup";

    public static IEnumerator ShowExclusive(PopupDescriptor request)
    {
        EventBus.Broadcast(ExclusivePopupEvent, true);
        if (SingletonBehaviour<PopupManager>.Exists)
            yield return SingletonBehaviour<PopupManager>.Instance.ShowAfterBroadcasts(request, PopupManager.panelKindsToClose);
        EventBus.Broadcast(ExclusivePopupEvent, false);
    }
}
