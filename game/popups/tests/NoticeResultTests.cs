using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    // The notice's result: one message per outcome, its texts naming the
    // selected rider and the selection in the player's language, heard only
    // while the panel lives.
    [TestFixture]
    public class NoticeResultTests : PopupTest
    {
        ScriptedPopups popups;

        [SetUp]
        public void Begin()
        {
            popups = new ScriptedPopups();
            FoundationServices.DataTables = new TestDataTables().Add(0, "rider_a", false).Add(0, "rider_b", false);
            // rider_a has a name, rider_b none.
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                @"{""tables"": [{""rider_a"": {""name"": ""rider_a_name""}, ""rider_b"": {}}, {}]}");
            GameDataTables.Reset();
            GameUtility.SetPrefString("strings_en", "{ \"" + NoticePanel.OfflineTextKey + "\": \"offline\", \""
                + NoticePanel.DoneTextKey + "\": \"{rider} got {selection}\", \""
                + NoticePanel.FailedTextKey + "\": \"failed for {rider}\", "
                + "\"rider_a_name\": \"Ace\", \"dusk_name\": \"Dusk run\" }");
            GameUtility.SetPrefString("strings_de", "{ \"" + NoticePanel.OfflineTextKey + "\": \"Offline: {rider} auf {selection}\", "
                + "\"rider_a_name\": \"Ass\", \"dusk_name\": \"Abendlauf\" }");
            LocalizationStringTable.Instance.LoadLanguage("en");
            SaveManager.Data.AddItemVariant(0, "rider_a", "gold", true, false, false);
            SaveManager.Data.SetSelectedItemId(0, "rider_a");
        }

        [TearDown]
        public void End()
        {
            ScreenPopups.Reset();
            GameDataTables.Reset();
            // The next fixture finds the default language again.
            GameUtility.SetPrefString("strings_en", "{}");
            PlayerPrefs.DeleteKey("strings_de");
            LocalizationStringTable.Instance.LoadLanguage("en");
        }

        NoticePanel Panel(bool backend)
        {
            NoticePanel panel = PopupKit.Part<NoticePanel>(objects, "notice");
            panel.backendReady = () => backend;
            panel.selectionName = "dusk_name";
            return panel;
        }

        static object[] Outcomes
        {
            get
            {
                return new object[]
                {
                    new object[] { false, true, "offline" },
                    new object[] { false, false, "offline" },
                    new object[] { true, true, "Ace got Dusk run" },
                    new object[] { true, false, "failed for Ace" },
                };
            }
        }

        [TestCaseSource("Outcomes")]
        public void EachOutcomeShowsItsOwnMessage(bool backend, bool taken, string shown)
        {
            Panel(backend);
            EventBus.Broadcast(NoticePanel.NoticeResultEvent, taken);
            Assert.AreEqual(1, popups.Count);
            Assert.IsInstanceOf<PopupKind28>(popups.Last);
            Assert.AreEqual(shown, popups.TextOf(0, 0));
        }

        [Test]
        public void AResultWithoutAnAnswerIsAFailure()
        {
            Panel(true);
            EventBus.Broadcast(NoticePanel.NoticeResultEvent);
            Assert.AreEqual("failed for Ace", popups.TextOf(0, 0));
        }

        // Never the raw ids: a German player reads the German names.
        [Test]
        public void TheOfflineAnswerNamesTheRiderAndTheSelectionInThePlayersLanguage()
        {
            LocalizationStringTable.Instance.LoadLanguage("de");
            Panel(false);
            EventBus.Broadcast(NoticePanel.NoticeResultEvent, true);
            Assert.AreEqual("Offline: Ass auf Abendlauf", popups.TextOf(0, 0));
        }

        [Test]
        public void ARiderWithoutANameIsNamedByItsIdAndAnUnsetSelectionByNothing()
        {
            SaveManager.Data.AddItemVariant(0, "rider_b", "", true, false, false);
            SaveManager.Data.SetSelectedItemId(0, "rider_b");
            NoticePanel panel = Panel(true);
            panel.selectionName = null;
            var texts = panel.BuildNoticeArguments();
            Assert.AreEqual("rider_b", texts[NoticePanel.RiderPlaceholder]);
            Assert.AreEqual("", texts[NoticePanel.SelectionPlaceholder]);
        }

        [Test]
        public void AClosedPanelNoLongerAnswersResults()
        {
            NoticePanel panel = Panel(true);
            OrvexEngine.Object.DestroyImmediate(panel.gameObject);
            EventBus.Broadcast(NoticePanel.NoticeResultEvent, true);
            Assert.AreEqual(0, popups.Count);
        }
    }
}
