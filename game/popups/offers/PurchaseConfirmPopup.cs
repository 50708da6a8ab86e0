using System.Collections.Generic;
using OrvexEngine;

// Asks to confirm buying an amount of something for a cost; closes as soon
// as the price tag reports the purchase (accepted) or a shortfall (dismissed,
// after handing the shortfall to the store).
// Arguments: [title key or null, item name, amount (int), cost, show extra (bool)].
public class PurchaseConfirmPopup : MenuPanel
{
    public const string MessageKey = "purchase_confirm_message";
    public const string AmountPlaceholder = "amount";
    public const string ItemPlaceholder = "item";

    public LocalizedTextMesh titleLabel;
    public LocalizedTextMesh messageLabel;
    public Cost cost;
    public PriceTag priceTag;
    public GameObject extraObject;
    public int amount;

    public override void SetArguments(EventPayload arguments)
    {
        MenuSubPanel.ShowTitle(titleLabel, Argument(arguments, 0));
        if (arguments.Count <= 2)
            return;
        amount = (int)Argument(arguments, 2);
        if (messageLabel != null)
        {
            object item = Argument(arguments, 1);
            messageLabel.Key = LocalizationStringTable.Instance.GetStringWithReplacements(MessageKey,
                new Dictionary<string, string>
                {
                    { AmountPlaceholder, PlayerNumbers.Whole(amount) },
                    { ItemPlaceholder, item != null ? item.ToString() : string.Empty },
                });
        }
        cost = (Cost)Argument(arguments, 3);
        if (priceTag != null)
        {
            priceTag.SetCost(cost);
            priceTag.Purchased += OnPurchased;
            priceTag.Shortfall += OnShortfall;
        }
        if (extraObject != null)
            extraObject.SetActive((bool)Argument(arguments, 4));
    }

    public void OnPurchased(PriceTag tag)
    {
        Close(new EventPayload(new object[] { AcceptResult }));
    }

    public void OnShortfall(PriceTag tag, bool secondShort)
    {
        OfferFlows.HandleShortfall(tag, secondShort);
        Close(new EventPayload(new object[] { CancelResult }));
    }

    public override void Close(EventPayload result)
    {
        if (IsAccept(result))
            accepted = true;
        else
            dismissed = true;
    }
}
