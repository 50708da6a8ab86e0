using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The briefing's objective cards and picture over the real mission
    // manager: card i shows objective i of the definition's mission.
    [TestFixture]
    public class RaceBriefingObjectiveTests : MissionTest
    {
        const string Missions = @"{
            'statistics': [ 'jumps' ],
            'groups': [
              { 'id': 'story', 'kind': 'Story', 'missions': [
                { 'id': 'jump_once', 'name': 'jump_once_text', 'icon': 'jump', 'stat': 'jumps', 'target': 1 },
                { 'id': 'jump_more', 'name': 'jump_more_text', 'stat': 'jumps', 'target': 5 } ] },
              { 'id': 'plain', 'kind': 'Story', 'missions': [
                { 'id': 'plain_one', 'name': 'plain_text', 'stat': 'jumps', 'target': 2 } ] } ]
        }";

        GameObject root;
        RaceBriefingPanel panel;

        [SetUp]
        public void Begin()
        {
            CatalogFixture.Reset();
            Load(Missions);
            Manager<GeneralMissionManager>();
            ContentCatalogServices.Missions = new GeneralMissionCatalog();
            ContentCatalog.Instance.LoadFromText(CatalogFixture.Text(new[] { new[] { "g" } },
                CatalogFixture.Def("chapter", "g", "mission", "story"),
                CatalogFixture.Def("plain", "g", "mission", "plain"),
                CatalogFixture.Def("lost", "g", "mission", "nowhere")), false);
            root = objects.Make("briefing");
            panel = root.AddComponent<RaceBriefingPanel>();
            panel.objectiveCards = new MissionCard[3];
            for (int i = 0; i < 3; ++i)
            {
                MissionCard card = objects.Make("card" + i).AddComponent<MissionCard>();
                card.descriptionText = objects.Make("text" + i).AddComponent<LocalizedTemplateText>();
                card.remainingLabel = objects.Make("remaining" + i).AddComponent<LocalizedTextMesh>();
                panel.objectiveCards[i] = card;
            }
            panel.objectiveImage = objects.Make("objective").AddComponent<ToolkitSprite>();
        }

        [TearDown]
        public void End()
        {
            CatalogFixture.Reset();
        }

        void Open(string id)
        {
            panel.SetArguments(new EventPayload(new object[] { ContentCatalog.Instance.TryGetDefinition(id), false }));
        }

        string[] Cards()
        {
            var shown = new List<string>();
            foreach (MissionCard card in panel.objectiveCards)
                shown.Add(card.descriptionText.gameObject.activeSelf ? card.descriptionText.Key : "hidden");
            return shown.ToArray();
        }

        List<string> Logged(int type)
        {
            var messages = new List<string>();
            for (int i = 0; i < LogProbe.LogEntryCount(); ++i)
                if (LogProbe.LogEntryType(i) == type)
                    messages.Add(LogProbe.LogEntryMessage(i));
            return messages;
        }

        [Test]
        public void EachCardShowsItsObjectiveAndCardsPastTheLastShowNone()
        {
            Open("chapter");
            CollectionAssert.AreEqual(new[] { "jump_once_text", "jump_more_text", "hidden" }, Cards());
            Assert.IsTrue(panel.objectiveCards[1].remainingLabel.gameObject.activeSelf, "an open objective of five shows what is left");
            Assert.IsFalse(panel.objectiveCards[2].remainingLabel.gameObject.activeSelf);

            Open("plain");
            CollectionAssert.AreEqual(new[] { "plain_text", "hidden", "hidden" }, Cards(), "a second set-up rebinds every card");
        }

        [Test]
        public void TheFirstObjectivesPictureShowsOnlyWhenItHasOne()
        {
            Open("chapter");
            Assert.IsTrue(panel.objectiveImage.gameObject.activeSelf);
            CollectionAssert.Contains(Logged(0), LocalizedSprite.MissingTexturePrefix + RaceBriefingPanel.ObjectiveImagePrefix + "jump",
                                      "the picture is loaded by the objective's name");
            Open("plain");
            Assert.IsFalse(panel.objectiveImage.gameObject.activeSelf);
        }

        [Test]
        public void AMissingMissionBindsNoCardAndIsLogged()
        {
            Open("lost");
            foreach (string card in Cards())
                Assert.IsTrue(string.IsNullOrEmpty(card), "the cards keep their state");
            Assert.IsFalse(panel.objectiveImage.gameObject.activeSelf);
            List<string> errors = Logged(0);
            Assert.AreEqual(1, errors.FindAll(m => m.Contains("no mission 'nowhere'")).Count);
        }
    }
}
