using System.Collections;
using System.Collections.Generic;
using OrvexEngine;

namespace Game.Tests
{
    // The main menu's services as a test sets them; records what the menu asked for.
    public sealed class TestMainMenuServices : IMainMenuServices
    {
        public bool catalogReady = true;
        public bool shopReady = true;
        public bool socialFlowExists = true;
        public bool loggedIn;
        public bool internetReachable = true;
        public float giftAmount = 50f;
        public double giftSecondsLeft = 3600.0;
        public bool giftPeriodEnded;
        public int configuredGiftCount = 3;
        public bool giftVideoNotFailed = true;
        public bool giftVideoLoaded = true;
        public bool videoServiceReady = true;
        public readonly List<object> offers = new List<object>();
        public readonly List<string> shownModels = new List<string>();
        public readonly List<string> requested = new List<string>();
        public int timedOfferRefreshes;
        public int giftRestarts;
        public bool popupStackEmpty = true;

        public bool CatalogReady { get { return catalogReady; } }
        public bool ShopReady { get { return shopReady; } }
        public bool SocialFlowExists { get { return socialFlowExists; } }
        public bool LoggedIn { get { return loggedIn; } }
        public bool InternetReachable { get { return internetReachable; } }
        public float GiftAmount { get { return giftAmount; } }
        public double GiftSecondsLeft { get { return giftSecondsLeft; } }
        public string GiftTimeText { get { return "1:00:00"; } }
        public bool GiftPeriodEnded { get { return giftPeriodEnded; } }
        public void RestartGiftPeriod() { ++giftRestarts; giftPeriodEnded = false; }
        public object giftOffer;
        public object GiftOffer { get { return giftOffer; } }
        public int giftsRecorded;
        public void RecordGiftGiven() { ++giftsRecorded; }
        public int ConfiguredGiftCount { get { return configuredGiftCount; } }
        public bool GiftVideoNotFailed { get { return giftVideoNotFailed; } }
        public bool GiftVideoLoaded { get { return giftVideoLoaded; } }
        public bool VideoServiceReady { get { return videoServiceReady; } }
        public void ClearVideoCallbacks() { }
        public IList<object> OffersToAnnounce { get { return offers; } }
        public void RefreshTimedOffers() { ++timedOfferRefreshes; }
        public bool PopupStackEmpty { get { return popupStackEmpty; } }

        public PopupDescriptor PanelRequest(MainMenuPanel panel)
        {
            requested.Add(panel.ToString());
            return new MenuPopupRequest(panel.ToString());
        }

        public PopupDescriptor OfferRequest(object offer)
        {
            requested.Add("offer:" + offer);
            return new MenuPopupRequest("Offer", offer);
        }

        public PopupDescriptor MessageRequest(string text)
        {
            requested.Add("message:" + text);
            return new MenuPopupRequest("Message", text);
        }

        public string Localize(string key) { return "[" + key + "]"; }
        public string language = "en";
        public string CurrentLanguage { get { return language; } }
        public void OpenWebLink() { requested.Add("web"); }
        public void PrepareMenuSession() { }
        public bool StartFeaturedContent() { return false; }
        public void ShowFeaturedModel(string name) { shownModels.Add(name); }

        public IEnumerator FadeTransition()
        {
            yield break;
        }

        public void ReportFirstVisit(string key) { requested.Add("visit:" + key); }
    }
}
