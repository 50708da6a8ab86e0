using System;
using System.Collections.Generic;

// The content catalogue as the popups read it.
public interface IPopupContentCatalog
{
    // Null for an unknown or empty id.
    ContentDefinition TryGetDefinition(string id);
    // The name of the catalogue entry; null when there is none.
    string GetEntryName(string entryId);
    bool IsDefinitionUnlocked(ContentDefinition definition);
}

// One prize of a mystery box: prize type 0-7 and what it names.
public sealed class MysteryBoxPrize
{
    public string id;
    public string variantId;
    public int type;
    public int amount;
}

// Draws one prize for a box type (0 or 1).
public interface IMysteryBoxDraws
{
    MysteryBoxPrize Draw(int boxType);
}

// Shows one choice card per item a track object offers; each card calls
// back with its item id.
public interface IChoiceCards
{
    void Show(TrackObject trackObject, Action<string> choose, Action<string> watchVideo, Action<string> buy);
}

// Keeps the timed offers the player has taken.
public interface IOfferStore
{
    void Take(OwnableEntry offer);
}

// The time left on the game's running countdown.
public interface ICountdownTimer
{
    TimeSpan Remaining { get; }
}

// The shop's purchasable products as the offer popups use them.
public interface IShopProducts
{
    bool HasProduct(string key);
    // Grants what a paid price tag sold.
    void OnPurchased(PriceTag tag);
}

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
