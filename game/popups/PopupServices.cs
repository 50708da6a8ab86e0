using System;
using System.Collections.Generic;

// Where the screens, the shop and the box tables plug into the popups. Each
// slot stays empty until its owner sets it; a popup that needs an empty slot
// logs an error and shows what it can.
public static class PopupServices
{
    public static IPopupContentCatalog Content;
    public static IMysteryBoxDraws MysteryBoxes;
    public static IChoiceCards ChoiceCards;
    public static IOfferStore Offers;
    public static ICountdownTimer Countdown;
    public static IShopProducts Shop;

    public static void Reset()
    {
        Content = null;
        MysteryBoxes = null;
        ChoiceCards = null;
        Offers = null;
        Countdown = null;
        Shop = null;
    }
}
