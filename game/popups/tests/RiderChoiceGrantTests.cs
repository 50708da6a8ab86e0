using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The rider choice's grant: the outfit and the configured amount saved
    // before the item popup, the rider selected after it.
    [TestFixture]
    public class RiderChoiceGrantTests : PopupTest
    {
        RiderChoicePanel panel;
        string selectedWhenAsked;

        [SetUp]
        public void BeginGrant()
        {
            FoundationServices.DataTables = new TestDataTables().Add(0, "rider_c", false).Add(0, "other", false);
            SaveManager.Data.selectedItemIds[0] = "other";
            selectedWhenAsked = null;
            EventBus.AddListener(PopupEvents.Opening, this, p => selectedWhenAsked = SaveManager.Data.selectedItemIds[0]);
            panel = PopupKit.Part<RiderChoicePanel>(objects, "choice");
            panel.shownId = "rider_c";
            // The configuration is process-wide; every test here reads this amount.
            GameConfig.AddIfAbsent(RiderChoicePanel.GrantAmountConfigKey, "3");
        }

        [Test]
        public void TheConfiguredAmountAndTheDefaultOutfitAreGrantedThenTheRiderIsSelected()
        {
            bool ended = false;
            panel.StartCoroutine(Run(panel.GrantAndShow(), () => ended = true));
            Assert.IsTrue(Frames.RunUntil(() => ended, 20));
            OwnedItemRecord record = SaveManager.Data.FindOwnedItem(0, "rider_c");
            Assert.AreEqual(3, record.count);
            Assert.IsTrue(record.owned);
            CollectionAssert.Contains(record.variants, PlayerSaveData.DefaultVariantId);
            Assert.AreEqual("rider_c", SaveManager.Data.selectedItemIds[0]);
            CollectionAssert.Contains(events, PopupEvents.Opening, "the item popup was asked for");
            Assert.AreEqual("other", selectedWhenAsked, "selected only after the item popup");
        }

        [Test]
        public void WithNoRiderShownNothingIsGranted()
        {
            panel.shownId = null;
            Assert.IsFalse(panel.GrantAndShow().MoveNext());
            Assert.IsNull(SaveManager.Data.FindOwnedItem(0, "rider_c"));
            Assert.AreEqual("other", SaveManager.Data.selectedItemIds[0]);
        }

        static System.Collections.IEnumerator Run(System.Collections.IEnumerator routine, System.Action done)
        {
            while (routine.MoveNext())
                yield return routine.Current;
            done();
        }
    }
}
