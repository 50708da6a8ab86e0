using OrvexEngine.Tests;

namespace Game.Tests
{
    // The shop's tables and services empty before and after each shop test.
    public static class ShopFixture
    {
        public static void Reset()
        {
            FoundationFixture.Reset();
            ResetShop();
            LogProbe.LogStart();
        }

        public static void End(TestObjects made)
        {
            LogProbe.LogStop();
            made.DestroyAll(true);
            Frames.Run(1);
            ResetShop();
        }

        static void ResetShop()
        {
            GameDataTables.Reset();
            CurrencyWallet.Reset();
            PriceCatalogue.Reset();
            ShopPurchasableManager.Reset();
            ShopServices.Reset();
            StorePurchaseFlow.Reset();
            TrackObject.Clear();
        }

        // Owned (holding the default variant), or only counted when count is set.
        public static void Own(int category, string id, int count = 0)
        {
            var record = new OwnedItemRecord(id, count == 0) { count = count };
            if (count == 0)
                record.variants.Add(PlayerSaveData.DefaultVariantId);
            SaveManager.Data.ownedItems[category].Add(record);
        }
    }
}
