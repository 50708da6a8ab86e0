using System.Collections;
using OrvexEngine;

// Three tabs, each opening its popup in place of what is open; the first
// two show their own toggle disabled while their popup is the one chosen.
public class MenuTabBar : BaseBehaviour
{
    public const string MenuCoveredEvent = "MenuCovered";
    public const string MenuUncoveredEvent = "MenuUncovered";

    public ToggleButton tabA;
    public ToggleButton tabB;
    public GameObject badge;

    public void OnTab1()
    {
        if (tabA != null)
            tabA.Disable(true);
        if (tabB != null)
            tabB.Enable(true);
        StartCoroutine(ShowTab(new MenuPanelRequestE()));
    }

    public void OnTab2()
    {
        if (tabB != null)
            tabB.Disable(true);
        if (tabA != null)
            tabA.Enable(true);
        StartCoroutine(ShowTab(new MenuPanelRequestD()));
    }

    public void OnTab3()
    {
        if (tabA != null)
            tabA.Enable(true);
        if (tabB != null)
            tabB.Enable(true);
        StartCoroutine(ShowTab(new RiderInfoTabRequest()));
    }

    // The badge stands for unannounced mission news.
    public void RefreshBadge()
    {
        if (badge != null)
            badge.SetActive(SaveManager.Data.unannouncedMissionIds.Count >= 1);
    }

    public void OnBadgeRefresh(EventPayload payload)
    {
        RefreshBadge();
    }

    public IEnumerator ShowTab(PopupDescriptor request)
    {
        EventBus.Broadcast(MenuCoveredEvent);
        request.Init();
        Debug.Log("MenuTabBar: " + name + " opens " + request.resourcePath);
        if (PopupManager.Instance != null)
            yield return PopupManager.Instance.ShowAfterBroadcast(request, 0f, 0f, 0f, false, null, true);
        EventBus.Broadcast(MenuUncoveredEvent);
    }

    public override void OnDestroy()
    {
        EventBus.RemoveListenersOf(this);
        base.OnDestroy();
    }
}
