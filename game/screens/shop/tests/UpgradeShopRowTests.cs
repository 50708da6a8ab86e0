using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class UpgradeShopRowTests
    {
        const int Levels = 3;
        readonly TestObjects made = new TestObjects();
        ScriptedStore store;
        List<string> selectedEvents;

        [SetUp]
        public void Begin()
        {
            ShopFixture.Reset();
            store = new ScriptedStore();
            StorePurchaseFlow.Current = store;
            // Level costs are read at level + 1: entry 0 is never asked for.
            GameUtility.SetPrefString(PriceCatalogue.ShopPricesKey, @"{ 'items': {
                'magnet': { 'levels': [ {}, { 'first': 100 }, { 'first': 200 }, { 'first': 300 } ],
                            'unit': { 'second': 5, 'key': 'magnet_unit' } } } }");
            selectedEvents = new List<string>();
            EventBus.AddListener(UpgradeShopRow.RowSelectedEvent, this, p => selectedEvents.Add(p.Get<string>(0)));
        }

        [TearDown]
        public void End()
        {
            ShopFixture.End(made);
        }

        PurchaseButton MakeButton(string name)
        {
            var button = made.Make(name).AddComponent<PurchaseButton>();
            button.priceLabel = made.Make(name + "Label").AddComponent<TextLabel>();
            return button;
        }

        UpgradeShopRow MakeRow(string id)
        {
            var row = made.Make("row_" + id).AddComponent<UpgradeShopRow>();
            for (int i = 0; i < Levels; ++i)
            {
                row.levelSlotsFilled.Add(made.Make("filled" + i));
                row.levelSlotsEmpty.Add(made.Make("empty" + i));
            }
            row.titleText = made.Make("title").AddComponent<TextLabel>();
            row.unitCountText = made.Make("units").AddComponent<TextLabel>();
            row.upgradeButton = MakeButton("upgrade");
            row.unitButton = MakeButton("unit");
            row.rowButton = made.Make("hit").AddComponent<UIItem>();
            row.Setup(new ShopEntry { nameKey = "magnet_name", id = id });
            return row;
        }

        static int Filled(UpgradeShopRow row)
        {
            return row.levelSlotsFilled.FindAll(s => s.activeSelf).Count;
        }

        static int Level(string id)
        {
            return new CountedItemTable(SaveManager.Data.countedEntries).GetCount(id);
        }

        // level, upgrade shown, upgrade price, filled slots
        [TestCase(0, true, "100", 0)]
        [TestCase(1, true, "200", 1)]
        [TestCase(2, true, "300", 2)]
        [TestCase(3, false, null, 3)]
        public void TheRowShowsTheLevelAndThePriceOfTheNextOne(int level, bool upgradeShown, string price, int filled)
        {
            new CountedItemTable(SaveManager.Data.countedEntries).AddCount("magnet", level);
            UpgradeShopRow row = MakeRow("magnet");
            Assert.AreEqual(upgradeShown, row.upgradeButton.gameObject.activeSelf);
            if (upgradeShown)
                Assert.AreEqual(price, row.upgradeButton.priceLabel.Text);
            Assert.AreEqual(filled, Filled(row));
            Assert.AreEqual(Levels - filled, row.levelSlotsEmpty.FindAll(s => s.activeSelf).Count);
            Assert.IsTrue(row.unitButton.gameObject.activeSelf, "units are always for sale");
            Assert.AreEqual("5", row.unitButton.priceLabel.Text);
            Assert.AreEqual("magnet", row.upgradeButton.itemId);
        }

        [Test]
        public void APaidUpgradeAndUnitGrantOnceEvenAfterASecondSetup()
        {
            SaveManager.Data.counterA = 150;
            SaveManager.Data.counterB = 7;
            UpgradeShopRow row = MakeRow("magnet");
            row.Setup(new ShopEntry { nameKey = "magnet_name", id = "magnet" });

            Assert.IsTrue(row.upgradeButton.Buy());
            Assert.AreEqual(1, Level("magnet"));
            Assert.AreEqual(50, SaveManager.Data.counterA);
            Assert.AreEqual(1, Filled(row));
            Assert.AreEqual("200", row.upgradeButton.priceLabel.Text);

            Assert.IsTrue(row.unitButton.Buy());
            Assert.AreEqual(2, SaveManager.Data.counterB);
            Assert.AreEqual("1", row.unitCountText.Text);
            Assert.AreEqual(1, Level("magnet"), "a unit is not a level");
        }

        [Test]
        public void AShortfallGrantsNothingSpendsNothingAndHandsOverToTheStore()
        {
            SaveManager.Data.counterA = 150;
            UpgradeShopRow row = MakeRow("magnet");
            Assert.IsFalse(row.unitButton.Buy());
            Assert.AreEqual(1, store.begun);
            Assert.AreEqual(150, SaveManager.Data.counterA);
            Assert.AreEqual(0, SaveManager.Data.counterB);
            Assert.AreEqual("0", row.unitCountText.Text);
        }

        [Test]
        public void AChangeOfAnotherItemDoesNotRefreshTheRow()
        {
            UpgradeShopRow row = MakeRow("magnet");
            SaveManager.Data.countedEntries["magnet"] = new CountedItemEntry { key = "magnet", count = 2, second = 4 };
            EventBus.Broadcast(CountedItemTable.CountedItemEvent, "shield");
            EventBus.Broadcast(ShopPurchasableManager.UnitsChangedEvent, "shield");
            Assert.AreEqual(0, Filled(row));
            Assert.AreEqual("0", row.unitCountText.Text);
            EventBus.Broadcast(ShopPurchasableManager.UnitsChangedEvent, "magnet");
            Assert.AreEqual(2, Filled(row));
            Assert.AreEqual("4", row.unitCountText.Text);
        }

        [Test]
        public void ATapSelectsTheRowOnlyWhenSelectableAndSomeoneListens()
        {
            UpgradeShopRow row = MakeRow("magnet");
            UpgradeShopRow other = MakeRow("shield");
            row.rowButton.Click();
            Assert.IsEmpty(selectedEvents, "nobody listens to this row");

            var told = new List<string>();
            row.onSelected = told.Add;
            row.rowButton.Click();
            CollectionAssert.AreEqual(new[] { "magnet" }, told);
            CollectionAssert.AreEqual(new[] { "magnet" }, selectedEvents);
            Assert.IsTrue(row.highlighted);
            Assert.IsFalse(other.highlighted);

            EventBus.Broadcast(UpgradeShopRow.RowsSelectableEvent, false);
            Assert.IsFalse(row.highlighted);
            Assert.IsFalse(row.rowButton.enabled);
            row.OnRowTapped(row.rowButton);
            CollectionAssert.AreEqual(new[] { "magnet" }, told, "no selection while not selectable");
            EventBus.Broadcast(UpgradeShopRow.RowSelectedEvent, "magnet");
            Assert.IsFalse(row.highlighted);

            EventBus.Broadcast(UpgradeShopRow.RowsSelectableEvent, true);
            row.rowButton.Click();
            Assert.AreEqual(2, told.Count);
        }

        [Test]
        public void TheIconComesFromTheShopsIconName()
        {
            var asked = new List<string>();
            ShopServices.ItemIconName = id => { asked.Add(id); return "icon_" + id; };
            UpgradeShopRow row = MakeRow("magnet");
            CollectionAssert.IsEmpty(asked, "no icon sprite on this row");
            row.icon = made.Make("icon").AddComponent<ToolkitSprite>();
            row.Setup(new ShopEntry { nameKey = "magnet_name", id = "magnet" });
            CollectionAssert.AreEqual(new[] { "magnet" }, asked);
            StringAssert.Contains("shop_magnet_name_title", row.titleText.Text);
        }

        [Test]
        public void AMissingIconIsNamedOnceAndTheRowGoesOn()
        {
            var icons = made.Make("icons").AddComponent<SpriteCollection>();
            icons.names = new[] { "magnet" };
            UpgradeShopRow row = MakeRow("magnet");
            row.icon = made.Make("icon").AddComponent<ToolkitSprite>();
            row.icon.collection = icons;
            row.Setup(new ShopEntry { nameKey = "magnet_name", id = "magnet" });
            Assert.IsTrue(row.icon.HasSprite);
            Assert.AreEqual(0, FoundationFixture.Logged(0, "UpgradeShopRow"));

            ShopServices.ItemIconName = id => "gone_" + id;
            row.Setup(new ShopEntry { nameKey = "magnet_name", id = "magnet" });
            row.Setup(new ShopEntry { nameKey = "magnet_name", id = "magnet" });
            Assert.IsFalse(row.icon.HasSprite);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "UpgradeShopRow: no icon gone_magnet for magnet"));
            Assert.IsTrue(row.upgradeButton.gameObject.activeSelf, "the row goes on without its icon");
            Assert.AreEqual("100", row.upgradeButton.priceLabel.Text);
        }
        [Test]
        public void TheListSetsUpARowPerEntryBelowThePlacedOneAndHearsTheSelection()
        {
            UpgradeShopRow placed = MakeRow("placeholder");
            placed.rowSpacing = 104;
            GameObject holder = made.Make("list");
            placed.transform.parent = holder.transform;
            placed.transform.localPosition = new Vector3(0f, 20f, 0f);
            var list = holder.AddComponent<UpgradeShopList>();
            list.rowTemplate = placed;
            list.entries.Add(new ShopEntry { nameKey = "magnet_name", id = "magnet" });
            list.entries.Add(new ShopEntry { nameKey = "shield_name", id = "shield" });
            list.Build();
            try
            {
                Assert.AreEqual(2, list.Rows.Count);
                Assert.AreSame(placed, list.Rows[0], "the placed row is the first");
                Assert.AreEqual("magnet", list.Rows[0].ItemId);
                Assert.AreEqual("shield", list.Rows[1].ItemId);
                StringAssert.Contains("shop_shield_name_title", list.Rows[1].titleText.Text);
                Assert.AreSame(holder.transform, list.Rows[1].transform.parent);
                Assert.AreEqual(-84f, list.Rows[1].transform.localPosition.y, 0.001f);

                list.Rows[1].rowButton.Click();
                Assert.AreEqual("shield", list.SelectedId);
                CollectionAssert.AreEqual(new[] { "shield" }, selectedEvents);
                Assert.IsTrue(list.Rows[1].highlighted);
                Assert.IsFalse(list.Rows[0].highlighted);
                Assert.AreEqual(1, FoundationFixture.Logged(3, "UpgradeShopList: row shield set up"));
            }
            finally
            {
                Object.DestroyImmediate(list.Rows[1].gameObject);
            }
        }

        [Test]
        public void AListWithoutItsRowNamesItAndSetsUpNothing()
        {
            var list = made.Make("bare list").AddComponent<UpgradeShopList>();
            list.entries.Add(new ShopEntry { nameKey = "magnet_name", id = "magnet" });
            list.Build();
            Assert.IsEmpty(list.Rows);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "UpgradeShopList: bare list has no row to set up"));
        }
    }
}
