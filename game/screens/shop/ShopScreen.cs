using OrvexEngine;

// The shop: its sections of currency packs, premium items, boosters and
// offers. Openers set the section (and offer or currency index) to scroll to
// before it opens.
public partial class ShopScreen : MenuSubPanel
{
    public const string CurrencySection = "currency";
    public const string OffersSection = "offers";

    public static string RequestedSection;
    public static int RequestedOfferIndex;
    public static int RequestedCurrencyIndex;

    // The currency section at the packs of a currency kind.
    public static void RequestCurrencySection(int currencyKind)
    {
        RequestedSection = CurrencySection;
        RequestedCurrencyIndex = currencyKind;
    }
}
