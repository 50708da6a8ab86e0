using System.Collections;
using OrvexEngine;

// Base of every popup panel: receives the show request's arguments once and
// ends with one of two flags that the popup manager waits for.
public class MenuPanel : MenuScreen
{
    public const string AcceptResult = "accept";
    public const string CancelResult = "cancel";

    public bool accepted;
    public bool dismissed;
    // A screen of the popup beside the panel (the mode launch's): shown once
    // as the panel opens, as the navigator shows the screens it brings.
    public MenuScreen presentedScreen;
    // A camera of the popup that draws a part of it in a view of its own:
    // the menu's touches are cast through it too, as through the map's
    // camera. The controller drops it once it is destroyed.
    public Camera viewCamera;
    // A tap-through series the popup shows: the panel starts its advance
    // routine, by name so that the series' last tap can stop it.
    public TapThroughPages presentedPages;

    public override void Awake()
    {
        base.Awake();
        if (viewCamera != null && MenuControllerServices.Current != null)
            MenuControllerServices.Current.RegisterChannel(viewCamera, MenuControllerServices.DefaultMenuLayer, true);
        EventBus.AddListener(PopupEvents.CloseAllPanels, this, p => Close(new EventPayload(new object[] { CancelResult })));
        EventBus.AddListener(PopupEvents.ClosePanelsOfKind, this, OnClosePanelsOfKind);
    }

    void OnClosePanelsOfKind(EventPayload payload)
    {
        string kind = payload.Get<string>(0);
        if (kind != null && GetComponent(kind) != null)
            Close(new EventPayload(new object[] { CancelResult }));
    }

    // Whether the desktop's back key may answer the panel as its cancel; a
    // panel that waits for the game rather than the player says no.
    public virtual bool ClosesOnBackKey
    {
        get { return true; }
    }

    public override void Open()
    {
        base.Open();
        if (presentedScreen != null && presentedScreen != this)
            StartCoroutine(ShowPresentedScreen());
        if (presentedPages != null)
            StartCoroutine(AdvancePresentedPages());
    }

    // After the pages' own start-up, which shows the first page.
    IEnumerator AdvancePresentedPages()
    {
        yield return null;
        if (presentedPages != null)
            presentedPages.StartCoroutine(TapThroughPages.AdvanceRoutineName);
    }

    // A frame on, when every part of the popup has started and hears what
    // the screen's show announces.
    IEnumerator ShowPresentedScreen()
    {
        yield return null;
        if (presentedScreen != null)
            presentedScreen.Show();
    }

    public virtual void SetArguments(EventPayload arguments)
    {
    }

    public virtual void Close(EventPayload result)
    {
        dismissed = true;
    }

    // Accepted only by the accept result; anything else declines.
    protected void CloseAcceptingOnly(EventPayload result)
    {
        if (IsAccept(result))
            accepted = true;
        else
            dismissed = true;
    }

    protected static bool IsAccept(EventPayload result)
    {
        return string.Equals(Argument(result, 0) as string, AcceptResult, System.StringComparison.Ordinal);
    }

    // The argument as it was passed; null when it is null or absent, without a log.
    public static object Argument(EventPayload payload, int index)
    {
        return payload.Is<object>(index) ? payload.Get<object>(index) : null;
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
