using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    public class PerkRowTests
    {
        readonly TestObjects made = new TestObjects();
        PerkRow row;
        RecordingSprite icon;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            PopupKit.FirstTable("'r1': { 'name': 'rider_r1_name', 'sprites': 'r1_sprites', 'variants': { 'default': 'r1.bundle' } }");
            FoundationServices.DataTables = new TestDataTables().Add(0, "r1", false);
            row = made.Make("perk").AddComponent<PerkRow>();
            icon = made.Make("icon").AddComponent<RecordingSprite>();
            row.perkIcon = icon;
            row.valueText = made.Make("value").AddComponent<LocalizedTextMesh>();
        }

        [TearDown]
        public void End()
        {
            made.DestroyAll(true);
            GameDataTables.Reset();
        }

        [TestCase(2, 0.15f, "+15%")]
        [TestCase(1, 3f, "x3")]
        [TestCase(0, 3f, "+3")]
        [TestCase(3, 0.5f, "x50%")]
        [TestCase(4, 0.15f, "+0.15")]
        [TestCase(9, 2f, "+2")]
        public void TheKindChoosesThePrefixAndThePercentage(int kind, float value, string text)
        {
            row.Show(new DefinitionStat { type = kind, value = value, iconName = "perk" }, false);
            Assert.AreEqual(text, row.valueText.Key);
            Assert.AreEqual("perk", icon.Last);
        }

        [Test]
        public void TheLargeRowAppendsTheSizeSuffixAndNoPerkChangesNothing()
        {
            row.Show(new DefinitionStat { iconName = "perk" }, true);
            Assert.AreEqual("perk" + PerkRow.LargeSuffix, icon.Last);
            row.Show(null, false);
            Assert.AreEqual(1, icon.names.Count);
        }

        [Test]
        public void ARiderBoundPerkShowsWhetherTheRiderIsOwned()
        {
            row.ownedMarker = made.Make("owned").transform;
            row.riderName = made.Make("name").AddComponent<LocalizedTemplateText>();
            var perk = new RiderBoundStat { riderId = "r1", iconName = "perk" };
            row.Show(perk, false);
            Assert.IsFalse(row.ownedMarker.gameObject.activeSelf);
            Assert.IsNull(row.riderName.Key, "without a rider sprite the name is left alone");

            SaveManager.Data.AddItemVariant(0, "r1", PlayerSaveData.DefaultVariantId, false, true, false);
            row.Show(perk, false);
            Assert.IsTrue(row.riderOwned);
            Assert.IsTrue(row.ownedMarker.gameObject.activeSelf);
        }

        [Test]
        public void APerkNotBoundToARiderKeepsTheOwnedValueAndLeavesTheRiderParts()
        {
            row.ownedMarker = made.Make("owned").transform;
            row.riderSprite = made.Make("rider").AddComponent<RecordingSprite>();
            row.riderName = made.Make("name").AddComponent<LocalizedTemplateText>();
            row.riderOwned = true;
            row.Show(new DefinitionStat { iconName = "perk" }, false);
            Assert.IsTrue(row.ownedMarker.gameObject.activeSelf);
            Assert.IsNull(row.riderName.Key);
            Assert.IsEmpty(((RecordingSprite)row.riderSprite).names);
        }
    }
}
