using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Definition and upgrade cards: refilled behind their hide sequence when
    // active, at once otherwise; the upgrade card's popups hold the input.
    [TestFixture]
    public class DefinitionCardTests
    {
        GameObject holder;
        TestDefinitionTables tables;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            tables = new TestDefinitionTables();
            tables.records["1:kart"] = new TestRecord { id = "kart", currentLevel = 2, statByLevel = new float[5],
                                                        variants = new List<string> { "gold", UpgradeCard.AnimatedVariantId } };
            tables.records["1:plain"] = new TestRecord { id = "plain", statByLevel = new float[2], variants = new List<string> { "gold" } };
            FoundationServices.DefinitionTables = tables;
            holder = new GameObject("Card");
        }

        [TearDown]
        public void End()
        {
            FoundationServices.DefinitionTables = null;
            OrvexEngine.Object.DestroyImmediate(holder);
            FoundationFixture.Reset();
        }

        UpgradeCard MakeCard(bool withGroup)
        {
            var card = holder.AddComponent<UpgradeCard>();
            card.titleLabel = holder.AddComponent<LocalizedTextMesh>();
            var level = new GameObject("Level");
            level.transform.parent = holder.transform;
            card.levelLabel = level.AddComponent<LocalizedTextMesh>();
            if (withGroup)
                card.sequenceGroup = holder.AddComponent<SequencePlayerGroup>();
            card.flag = true;
            return card;
        }

        [TestCase(true, true, false)]
        [TestCase(true, false, true)]
        [TestCase(false, true, true)]
        public void AChangedDefinitionIsFilledBehindTheHideSequenceOnlyWhenAnimated(bool active, bool withGroup, bool atOnce)
        {
            UpgradeCard card = MakeCard(withGroup);
            holder.SetActive(active);
            card.ShowTableEntry(1, "kart");
            Assert.IsFalse(card.flag);
            Assert.AreSame(tables.records["1:kart"], card.record);
            Assert.AreEqual(atOnce ? "kart" : null, NullIfEmpty(card.titleLabel.Key));
            Assert.IsTrue(Frames.RunUntil(() => card.titleLabel.Key == "kart"), "filled once the hide has played");
            Assert.AreEqual("2/4", card.levelLabel.Key);
        }

        [Test]
        public void AnItemWithoutTheAnimatedVariantIsFilledAtOnce()
        {
            UpgradeCard card = MakeCard(true);
            card.ShowTableEntry(1, "plain");
            Assert.AreEqual("plain", card.titleLabel.Key, "active and with its group, but not animated");
            Assert.AreEqual("0/1", card.levelLabel.Key);
        }

        // A card its data asks to show a definition fills itself as it
        // starts: the entry named, else the player's selected item of the
        // table; asked for nothing, it waits for its host.
        [TestCase(true, "plain", "plain")]
        [TestCase(true, "", "kart")]
        [TestCase(false, "plain", null)]
        public void ACardShowsTheDefinitionItsDataNamesFromItsStart(bool showAtStart, string entryId, string shown)
        {
            SaveManager.Data.SetSelectedItemId(1, "kart");
            UpgradeCard card = MakeCard(false);
            card.showAtStart = showAtStart;
            card.startTable = 1;
            card.startEntryId = entryId;
            Frames.Run(1);
            Assert.AreEqual(shown, card.record != null ? card.record.Id : null);
            Assert.AreEqual(shown, NullIfEmpty(card.titleLabel.Key));
        }

        static string NullIfEmpty(string text)
        {
            return string.IsNullOrEmpty(text) ? null : text;
        }

        // An id the tables lack, or no tables at all: one error naming it,
        // and the card, its labels still there, shows nothing of the last one.
        [TestCase(true)]
        [TestCase(false)]
        public void AnUnknownDefinitionIsNamedInOneErrorAndEmptiesTheCard(bool withTables)
        {
            UpgradeCard card = MakeCard(false);
            card.ShowTableEntry(1, "kart");
            if (!withTables)
                FoundationServices.DefinitionTables = null;
            LogProbe.LogStart();
            try
            {
                card.ShowTableEntry(0, "kart");
                Assert.AreEqual(1, LogProbe.LogEntryCount());
                Assert.AreEqual(1, FoundationFixture.Logged(0, "DefinitionCard: no definition kart in table 0 for Card"));
            }
            finally
            {
                LogProbe.LogStop();
            }
            Assert.IsNull(card.record);
            Assert.IsNotNull(card.titleLabel);
            Assert.AreEqual(string.Empty, card.titleLabel.Key);
            Assert.AreEqual(string.Empty, card.levelLabel.Key);
        }

        // The game's own tables: the card shows the definition's name in
        // the current language and its saved level.
        [Test]
        public void ACardOfTheGameDataTablesShowsTheNameAndTheSavedLevel()
        {
            GameUtility.SetPrefString("strings_en", "{\"board_name\": \"Plain board\"}");
            LocalizationStringTable.Instance.LoadLanguage("en");
            GameDataTables.Reset();
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                "{\"tables\": [{\"nameless\": {}}, {\"board\": {\"name\": \"board_name\", \"levels\": 3}}]}");
            FoundationServices.DefinitionTables = new GameDataTableService();
            UpgradeCard card = MakeCard(false);
            SaveManager.Data.tableV["board"] = 1;
            card.ShowTableEntry(1, "board");
            Assert.AreEqual("Plain board", card.titleLabel.Key);
            Assert.AreEqual("1/2", card.levelLabel.Key);
            card.ShowTableEntry(0, "nameless");
            Assert.AreEqual("nameless", card.titleLabel.Key, "a definition without a name shows its id");
            GameDataTables.Reset();
        }

        sealed class MissingPopup : PopupDescriptor
        {
            public override void Init()
            {
                Init("Popups/NoSuchPopup", "Missing");
            }
        }

        [Test]
        public void AFlaggedPopupHoldsTheInputUntilItEnds()
        {
            var heard = new List<string>();
            EventBus.AddListener(PopupInput.HeldEvent, this, p => heard.Add("held " + p.Get<bool>(0)));
            EventBus.AddListener(PopupEvents.Opening, this, p => heard.Add("opening"));
            var managerObject = new GameObject("Popups");
            managerObject.AddComponent<PopupManager>();
            LogProbe.LogStart();
            try
            {
                Assert.IsTrue(FoundationFixture.RunToEnd(UpgradeCard.ShowPopupFlagged(new MissingPopup(), false)));
                CollectionAssert.AreEqual(new[] { "held True", "opening", "held False" }, heard);
            }
            finally
            {
                LogProbe.LogStop();
                EventBus.RemoveListenersOf(this);
                OrvexEngine.Object.DestroyImmediate(managerObject);
            }
        }
    }
}
