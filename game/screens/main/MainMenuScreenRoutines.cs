using System.Collections;
using OrvexEngine;

// The main menu's multi-frame flows: waits for the services it shows, the
// covered bracket around every panel, the brief touch hold and the offers
// announced one after another.
public partial class MainMenuScreen
{
    public const float TouchHoldSeconds = 1.0f;
    public const string ShowSequenceName = "show";

    public IEnumerator ShowFacebookButtonWhenReady()
    {
        while (!Services.SocialFlowExists)
            yield return new WaitForEndOfFrame();
        if (facebookButtonObject != null)
            facebookButtonObject.SetActive(!Services.LoggedIn && !tutorialMode);
    }

    public IEnumerator ShowFeaturedWhenCatalogReady()
    {
        while (!Services.CatalogReady)
            yield return new WaitForEndOfFrame();
        if (showFeaturedModelPending)
        {
            Debug.LogError("Main menu: showing the pending featured model");
            ShowFeaturedModel();
            showFeaturedModelPending = false;
        }
        if (featuredElement != null)
            featuredElement.gameObject.SetActive(true);
    }

    public IEnumerator RefreshGiftWhenShopReady()
    {
        while (!Services.ShopReady)
            yield return new WaitForEndOfFrame();
        RefreshGiftDisplay();
        Services.RefreshTimedOffers();
    }

    // The menu stays covered for exactly as long as the popup is open.
    public static IEnumerator ShowPanelPopup(PopupDescriptor request, bool flag)
    {
        EventBus.Broadcast(MenuPopupEvent, true);
        EventBus.Broadcast(MenuCoveredEvent);
        if (request != null && PopupManager.Exists)
            yield return PopupManager.Instance.ShowAfterBroadcast(request, 0f, 0f, 0f, false, null, flag);
        EventBus.Broadcast(MenuUncoveredEvent);
        EventBus.Broadcast(MenuPopupEvent, false);
    }

    // The current frame's time counts before the first wait.
    public static IEnumerator SuspendTouchBriefly()
    {
        float elapsed = 0f;
        TouchQuery.TouchEnabled = false;
        while (elapsed < TouchHoldSeconds)
        {
            elapsed += Time.deltaTime;
            yield return new WaitForEndOfFrame();
        }
        TouchQuery.TouchEnabled = true;
    }

    public static IEnumerator PlayHideSequenceAfter(SequencePlayer target, float delay)
    {
        yield return new WaitForSeconds(delay);
        if (target != null)
            target.PlayByName(HideSequenceName, false);
    }

    public static IEnumerator PlayShowSequenceAfter(SequencePlayer target, float delay)
    {
        yield return new WaitForSeconds(delay);
        if (target != null)
            target.PlayByName(ShowSequenceName, false);
    }

    public IEnumerator ShowcaseFeatured()
    {
        yield return new WaitForEndOfFrame();
        yield return StartCoroutine(Services.FadeTransition());
        ShowFeaturedModel();
    }

    // The list is read again before every offer, so one added meanwhile shows too.
    public IEnumerator AnnounceOffers()
    {
        for (int index = 0; index < Services.OffersToAnnounce.Count; ++index)
            yield return StartCoroutine(ShowPanelPopup(Services.OfferRequest(Services.OffersToAnnounce[index]), false));
    }

    public static IEnumerator RefreshOffersWhenIdle()
    {
        while (!Services.PopupStackEmpty)
            yield return new WaitForEndOfFrame();
        Services.RefreshTimedOffers();
    }

    public IEnumerator HighlightWhenShopReady(GameObject target)
    {
        while (!Services.ShopReady)
            yield return new WaitForEndOfFrame();
        EventBus.Broadcast(TutorialHighlightEvent, target, TutorialHighlightLiteral, true);
    }
}
