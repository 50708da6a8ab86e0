using System.Collections;
using OrvexEngine;

namespace Sample
{
    // Beside the game's upgrade list on the shop's upgrades: logs the row's
    // level, units and the coins when it shows and after each change, and
    // its highlight after a selection, for the tests.
    public sealed class SampleUpgradeRow : MonoBehaviour
    {
        public UpgradeShopRow row;
        public string itemId = string.Empty;

        // A frame after the start, so the list has set its rows up and the
        // row hears a selection before this log does.
        public IEnumerator Start()
        {
            yield return null;
            if (row == null)
                yield break;
            Debug.Log(SampleBoot.Prefix + " upgrade row " + itemId + " shown, " + State());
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
