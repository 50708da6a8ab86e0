using System.Collections;
using OrvexEngine;

public static class StorePurchaseFlow
{
    public const int Succeeded = 0;
    public const int Failed = 1;
    public const int Busy = 3;
    public const string MissingFirstKey = "purchase_missing_first";
    public const string MissingSecondKey = "purchase_missing_second";

    public static IStorePurchaseFlow Current = new NoStore();
    // Whether the game holds a popup's prefab; tests stand in for it.
    public static System.Func<string, bool> HasPopup = path => Resources.Load(path) != null;

    public static void Reset()
    {
        Current = new NoStore();
        HasPopup = path => Resources.Load(path) != null;
    }

    // Nothing can be bought here, so a press on a price too high is never
    // left unanswered: in the menu the purchase coordinator offers the
    // shop's packs of the missing currency, as for every other shortfall
    // there. In the race, where there is none, the player is told what is
    // missing: the flow is busy while that message shows (the panel's
    // countdown waits) and then fails. A game without the message popup (the
    // race alone) fails at once.
    sealed class NoStore : IStorePurchaseFlow
    {
        bool telling;

        public void Begin(PriceTag tag, bool secondShort)
        {
            if (tag == null || tag.cost == null)
                return;
            if (PurchaseCoordinator.Exists)
            {
                PurchaseCoordinator.ReportShortfall(tag, secondShort);
                return;
            }
            if (!PopupManager.Exists)
                return;
            PopupDescriptor message = ScreenPopups.Message(MissingText(tag.cost, secondShort));
            message.Init();
            if (!HasPopup(message.resourcePath))
                return;
            telling = true;
            PopupManager.Instance.StartCoroutine(Tell(message));
        }

        IEnumerator Tell(PopupDescriptor message)
        {
            yield return ScreenPopups.Open(message);
            telling = false;
        }

        public int State
        {
            get { return telling ? Busy : Failed; }
        }
    }

    public static string MissingText(Cost cost, bool secondShort)
    {
        PlayerSaveData data = SaveManager.Data;
        int missing = secondShort ? cost.GetDiscountedAmount() - data.counterB : cost.firstAmount - data.counterA;
        return PurchaseCoordinator.ShortfallText(secondShort ? MissingSecondKey : MissingFirstKey, missing);
    }
}
