using System;
using System.Collections.Generic;
using OrvexEngine;

// The main menu's gift: the timed offer named GiftOfferId, its period as
// long as the configured hours, its end kept in the save; the gifts of a
// period and the reward come from the configuration.
public sealed partial class GameMainMenuServices
{
    public const string GiftOfferId = "menu_gift";
    public const string GiftAmountKey = "menu_gift_amount";
    public const string GiftPeriodHoursKey = "menu_gift_period_hours";
    public const int DefaultGiftPeriodHours = 24;

    // The gift's period starts once a gift can be given: with the video
    // service signed in (never offline) and the menu's offers loaded.
    static TimedOffer GiftTimedOffer
    {
        get
        {
            if (!TimedOfferManager.Exists)
                return null;
            TimedOfferManager manager = TimedOfferManager.Instance;
            TimedOffer offer = manager.offers.Find(o => o != null && o.name == GiftOfferId);
            if (offer == null && manager.ready && Ads != null && Ads.IsLoggedIn())
                offer = AddGiftOffer(manager);
            return offer;
        }
    }

    public float GiftAmount
    {
        get
        {
            int amount;
            GameConfig.TryGetInt(GiftAmountKey, out amount, 0);
            return amount;
        }
    }

    public double GiftSecondsLeft
    {
        get
        {
            TimedOffer offer = GiftTimedOffer;
            if (offer == null || offer.dueTime == DateTime.MaxValue)
                return 0.0;
            return (offer.dueTime - GameClock.Now()).TotalSeconds;
        }
    }

    public string GiftTimeText
    {
        get { return FormatTimeLeft(TimeSpan.FromSeconds(Math.Max(0.0, GiftSecondsLeft))); }
    }

    // Hours, then two-digit minutes and seconds.
    public static string FormatTimeLeft(TimeSpan left)
    {
        return string.Format(System.Globalization.CultureInfo.InvariantCulture, "{0}:{1:00}:{2:00}",
                             (int)left.TotalHours, left.Minutes, left.Seconds);
    }

    public bool GiftPeriodEnded
    {
        get
        {
            TimedOffer offer = GiftTimedOffer;
            return offer != null && offer.dueTime <= GameClock.Now();
        }
    }

    // The period's end is kept in the save, so that a new start does not
    // give the period's gifts again.
    public void RestartGiftPeriod()
    {
        TimedOffer offer = GiftTimedOffer;
        if (offer != null)
            StartGiftPeriod(TimedOfferManager.Instance, offer);
    }

    static void StartGiftPeriod(TimedOfferManager manager, TimedOffer offer)
    {
        manager.Rearm(offer, true);
        SaveManager.Data.giftPeriodEnd = offer.dueTime;
        SaveManager.Save();
    }

    public object GiftOffer { get { return OwnableCatalog.Instance.TryGetEntry(GiftOfferId); } }

    // The claim paid the gift; the offer popup's take grants an owned entry no more.
    public void RecordGiftGiven()
    {
        List<string> owned = SaveManager.Data.OwnedEntryIds;
        if (GiftOffer != null && !owned.Contains(GiftOfferId))
            owned.Add(GiftOfferId);
    }

    public int ConfiguredGiftCount
    {
        get { return ReadGiftCount(); }
    }

    static int ReadGiftCount()
    {
        int count;
        GameConfig.TryGetInt(MainMenuScreen.GiftCountKey, out count, 0);
        return count;
    }

    // A period that ended while the game was not running starts again here:
    // the manager's refresh would otherwise take the due offer for fired.
    public static TimedOffer AddGiftOffer(TimedOfferManager manager)
    {
        int hours;
        GameConfig.TryGetInt(GiftPeriodHoursKey, out hours, DefaultGiftPeriodHours);
        var offer = new TimedOffer { name = GiftOfferId, interval = TimeSpan.FromHours(Math.Max(1, hours)),
                                     dueTime = SaveManager.Data.giftPeriodEnd };
        manager.offers.Add(offer);
        if (offer.dueTime <= GameClock.Now())
        {
            SaveManager.Data.giftCount = ReadGiftCount();
            StartGiftPeriod(manager, offer);
        }
        return offer;
    }
}
