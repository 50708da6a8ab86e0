using OrvexEngine;

// Where a continue panel, an upgrade row or an offer popup hands a currency
// shortfall so the store can sell the missing currency. The store's purchase
// controller plugs in here; until one does, nothing is bought here: the
// menu's coordinator offers the shop's packs, the race tells what is missing
// and the flow fails once that message has closed.
public interface IStorePurchaseFlow
{
    // Starts buying what the tag lacks (secondShort: the second currency).
    void Begin(PriceTag tag, bool secondShort);

    // Busy, Succeeded or another value for failed or cancelled.
    int State { get; }
}
