using OrvexEngine;

namespace Sample
{
    // Beside the game's upgrade row on the shop's upgrades: sets the row up
    // for the shop entry it names (no game screen creates rows, so which item
    // the row sells is the sample's choice) and stands in for the list
    // controller that hears of a selection. Logs the row's level, units and
    // the coins after each change, and the selection, for the tests.
    public sealed class SampleUpgradeRow : MonoBehaviour
    {
        public UpgradeShopRow row;
        public string itemId = string.Empty;
        public string nameKey = string.Empty;

        public void Start()
        {
            if (row == null)
                return;
            row.onSelected = id => Debug.Log(SampleBoot.Prefix + " upgrade row " + id + " selected");
            row.Setup(new ShopEntry { nameKey = nameKey, id = itemId });
            Debug.Log(SampleBoot.Prefix + " upgrade row " + itemId + " set up, " + State());
            EventBus.AddListener(CountedItemTable.CountedItemEvent, this, OnChanged);
            EventBus.AddListener(ShopPurchasableManager.UnitsChangedEvent, this, OnChanged);
            EventBus.AddListener(UpgradeShopRow.RowSelectedEvent, this, OnSelected);
        }

        public void OnDestroy()
        {
            EventBus.RemoveListenersOf(this);
        }

        string State()
        {
            var counted = new CountedItemTable(SaveManager.Data.countedEntries);
            return "level " + counted.GetCount(itemId) + " of " + row.levelSlotsEmpty.Count + ", units " +
                   counted.GetSecond(itemId) + ", coins " + CurrencyWallet.Instance.First;
        }

        void OnChanged(EventPayload payload)
        {
            if (payload.Is<string>(0) && payload.Get<string>(0) == itemId)
                Debug.Log(SampleBoot.Prefix + " upgrade row " + itemId + " " + State());
        }

        void OnSelected(EventPayload payload)
        {
            Debug.Log(SampleBoot.Prefix + " upgrade row " + itemId + (row.highlighted ? " highlighted" : " plain"));
        }
    }
}
