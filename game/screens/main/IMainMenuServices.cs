using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

// What the main menu asks of the shop, the ads, the social login, the timed
// offers and the race launch. `GameMainMenuServices` answers from the game;
// tests put a stand-in in `MainMenuServices.Current`.
public interface IMainMenuServices
{
    bool CatalogReady { get; }
    bool ShopReady { get; }
    // The social flow exists and reports a login.
    bool SocialFlowExists { get; }
    bool LoggedIn { get; }
    bool InternetReachable { get; }

    // The gift offer's reward, seconds left (negative once it is due), the
    // time-left text and whether its period ended.
    float GiftAmount { get; }
    double GiftSecondsLeft { get; }
    string GiftTimeText { get; }
    bool GiftPeriodEnded { get; }
    void RestartGiftPeriod();
    // The gift's offer entry for the offer popup; null when the game has none.
    object GiftOffer { get; }
    // Records the gift's entry as given, so that taking it in its popup pays nothing again.
    void RecordGiftGiven();
    int ConfiguredGiftCount { get; }
    // The gift video placement: not failed, loaded; the video service's ready flag.
    bool GiftVideoNotFailed { get; }
    bool GiftVideoLoaded { get; }
    bool VideoServiceReady { get; }
    void ClearVideoCallbacks();

    // Offers to announce, re-read by the announcing routine at every step.
    IList<object> OffersToAnnounce { get; }
    void RefreshTimedOffers();
    bool PopupStackEmpty { get; }

    PopupDescriptor PanelRequest(MainMenuPanel panel);
    PopupDescriptor OfferRequest(object offer);
    PopupDescriptor MessageRequest(string text);
    string Localize(string key);
    string CurrentLanguage { get; }

    void OpenWebLink();
    // Launch mode 8 (menu) and the mission manager's two refreshes.
    void PrepareMenuSession();
    // The featured content's race set-up; false when there is no entry.
    bool StartFeaturedContent();
    void ShowFeaturedModel(string name);
    // The fade overlay's transition, waited for before the showcase.
    IEnumerator FadeTransition();
    void ReportFirstVisit(string key);
}
