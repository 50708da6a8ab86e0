using OrvexEngine;

// A progress reset's rider: the default rider selected again, owning only
// its basic outfit. Its variant list never ends up empty: a default rider
// without its basic outfit shows locked, with nothing to buy it for.
public static class DefaultRiderRestore
{
    public static void Apply(PlayerSaveData data, string rider)
    {
        data.SetSelectedItemId(0, rider);
        OwnedItemRecord record = data.FindOwnedItem(0, rider);
        if (record != null)
        {
            record.variants.Clear();
            record.variants.Add(PlayerSaveData.DefaultVariantId);
            record.selectedVariant = PlayerSaveData.DefaultVariantId;
        }
    }

    // As a choice on the rider screen: the menu's rider icon and the active
    // perks follow the default rider.
    public static void Announce(string rider)
    {
        EventBus.Broadcast(RiderSelectScreen.RiderSelectedEvent, rider, PlayerSaveData.DefaultVariantId);
    }
}
