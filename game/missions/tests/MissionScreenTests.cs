using System.Collections.Generic;
using Newtonsoft.Json.Linq;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class MissionScreenTests : MissionTest
    {
        const string Table = @"{
            'ranks': [ 0, 1000 ],
            'statistics': [ 'coins' ],
            'achievements': [
                { 'id': 'a5', 'stat': 'coins', 'target': 5, 'name': 'ach_name', 'details': 'ach_details', 'reward': { 'counter': 3 } },
                { 'id': 'a1000', 'stat': 'coins', 'target': 1000, 'reward': { 'points': 1 } } ]
        }";

        [SetUp]
        public void Strings()
        {
            GameUtility.SetPrefString("strings_en", @"{
                ""tpl"": ""{a} and {b}"",
                ""mission_progress"": ""{value} of {target}"",
                ""mission_remaining"": ""remaining {value}"",
                ""mission_just_done"": ""done now"",
                ""details_m"": ""Collect {value} {second}"" }");
            GameUtility.SetPrefString("strings_fr", @"{ ""tpl"": ""{a} et {b}"" }");
            LocalizationStringTable.Instance.LoadLanguage("en");
        }

        static MissionData Mission(string id, float target)
        {
            return new MissionData { Id = id, Target = target, Name = "name_" + id, Details = "details_" + id, StatKey = "coins" };
        }

        static GeneralMissionManager.MissionProgress Entry(MissionData mission, float fraction)
        {
            return new GeneralMissionManager.MissionProgress { Mission = mission, Fraction = fraction };
        }

        [Test]
        public void TemplateTextKeepsItsReplacementsAcrossALanguageChange()
        {
            var text = objects.Make("text").AddComponent<LocalizedTemplateText>();
            text.SetKey("tpl");
            Assert.AreEqual("{a} and {b}", text.key);
            text.AddReplacement("a", "1");
            Assert.AreEqual("1 and {b}", text.key);
            text.AddReplacement("b", "2");
            Assert.AreEqual("1 and 2", text.key);
            text.AddReplacement("a", "3");
            Assert.AreEqual("3 and 2", text.key);
            LocalizationStringTable.Instance.LoadLanguage("fr");
            Assert.AreEqual("3 et 2", text.key);
            text.SetKey("missing");
            StringAssert.Contains("missing", text.key);
            Assert.AreNotEqual("missing", text.key, "the table's missing-key form");
        }

        [Test]
        public void RowsShowTheReachedPartAndCardsWhatIsLeft()
        {
            var row = objects.Make("row").AddComponent<MissionRow>();
            row.progressLabel = objects.Make("progress").AddComponent<TextLabel>();
            row.titleLabel = objects.Make("title").AddComponent<TextLabel>();
            MissionData coins = Mission("m", 10f);
            coins.Qualifier = "coins";
            row.Setup(Entry(coins, 0.55f));
            Assert.AreEqual("5 of 10", row.progressLabel.Text);
            Assert.AreEqual("Collect 10 coins", row.titleLabel.Text, "the title's placeholders filled");

            // Progress past the target reads as the target.
            var cases = new[] { new { target = 5f, fraction = 2.4f, text = "5 of 5" },
                                new { target = 2f, fraction = 2f, text = "2 of 2" },
                                new { target = 500f, fraction = 0.999f, text = "499 of 500" } };
            foreach (var c in cases)
            {
                row.Setup(Entry(Mission("m", c.target), c.fraction));
                Assert.AreEqual(c.text, row.progressLabel.Text, c.target + " x " + c.fraction);
            }

            var card = objects.Make("card").AddComponent<MissionCard>();
            card.remainingLabel = objects.Make("remaining").AddComponent<LocalizedTextMesh>();
            card.Setup(Entry(Mission("m", 10f), 0.55f));
            Assert.AreEqual("remaining 4", card.remainingLabel.key, "10 - round(5.5) to even");
            card.remainingLabel.Key = "unchanged";
            card.Setup(Entry(Mission("one", 1f), 0f));
            Assert.AreEqual("unchanged", card.remainingLabel.key, "a target of 1 leaves the label");
        }

        [Test]
        public void CardsHighlightMissionsNewlyDoneInTheResultsPhase()
        {
            RaceSession.racePhase = 4;
            try
            {
                Load(@"{ 'statistics': [ 'coins' ], 'groups': [ { 'id': 'g', 'missions': [ { 'id': 'm', 'stat': 'coins', 'target': 10 } ] } ] }");
                GeneralMissionManager manager = Manager<GeneralMissionManager>();
                Data.ownedItems[0].Add(new OwnedItemRecord("rider_a", true));
                manager.StartGroup("g", "rider_a");
                GeneralMissionManager.MissionProgress entry = manager.GetActiveProgress()[0];
                manager.CompleteNow.Add("m");
                var card = objects.Make("card").AddComponent<MissionCard>();
                card.remainingLabel = objects.Make("remaining").AddComponent<LocalizedTextMesh>();
                card.Setup(entry);
                Assert.AreEqual("done now", card.remainingLabel.key);
            }
            finally
            {
                RaceSession.racePhase = 0;
            }
        }

        [Test]
        public void CardListSortsByOrderAndFillsTheRestWithPlaceholders()
        {
            var list = objects.Make("list").AddComponent<MissionCardList>();
            list.Rebuild();
            Assert.AreEqual(1, FoundationFixture.Logged(2, "no mission manager"));

            Load(@"{ 'statistics': [ 'coins' ], 'groups': [ { 'id': 'g', 'missions': [
                { 'id': 'c1', 'stat': 'coins', 'target': 1, 'sort': 3, 'name': 'n1' },
                { 'id': 'c2', 'stat': 'coins', 'target': 1, 'sort': 1, 'name': 'n2' },
                { 'id': 'c3', 'stat': 'coins', 'target': 1, 'sort': 2, 'name': 'n3' } ] } ] }");
            GeneralMissionManager manager = Manager<GeneralMissionManager>();
            Data.ownedItems[0].Add(new OwnedItemRecord("rider_a", true));
            manager.StartGroup("g", "rider_a");
            list.cards = new MissionCard[4];
            for (int i = 0; i < list.cards.Length; ++i)
            {
                list.cards[i] = objects.Make("card").AddComponent<MissionCard>();
                list.cards[i].descriptionText = objects.Make("description").AddComponent<LocalizedTemplateText>();
            }
            list.Rebuild();
            var keys = new List<string>();
            foreach (MissionCard card in list.cards)
                keys.Add(card.descriptionText.Key);
            CollectionAssert.AreEqual(new[] { "n2", "n3", "n1", MissionTexts.PlaceholderKey }, keys);
        }

        [Test]
        public void TheCardListsPathCountsThePointsOfItsDoneMissions()
        {
            Load(@"{ 'statistics': [ 'coins' ], 'groups': [ { 'id': 'g', 'missions': [
                { 'id': 'p1', 'stat': 'coins', 'target': 5, 'reward': { 'points': 1 } },
                { 'id': 'p2', 'stat': 'coins', 'target': 5, 'reward': { 'points': 2 } },
                { 'id': 'p3', 'stat': 'coins', 'target': 5 } ] } ] }");
            ContentCatalog.ResetInstance();
            ContentCatalog.Instance.LoadFromText(@"{ 'group': [ { 'id': 'steps' } ], 'definitions': { 'progress_steps': [
                { 'id': 's1', 'type': 'keyed', 'objectivePoints': 1 }, { 'id': 's2', 'type': 'keyed', 'objectivePoints': 3 } ] } }", false);
            try
            {
                GeneralMissionManager manager = Manager<GeneralMissionManager>();
                Data.ownedItems[0].Add(new OwnedItemRecord("rider_a", true));
                manager.StartGroup("g", "rider_a");
                var list = objects.Make("list").AddComponent<MissionCardList>();
                list.storyPath = objects.Make("path").AddComponent<VisualStoryMissionProgress>();
                list.storyPath.nodes = new[] { objects.Make("node 1").AddComponent<StoryNodeView>(),
                                               objects.Make("node 2").AddComponent<StoryNodeView>() };
                list.storyPath.thresholdLabels = new[] { objects.Make("label 1").AddComponent<TextLabel>(),
                                                         objects.Make("label 2").AddComponent<TextLabel>() };
                list.storyPath.pointsLabel = objects.Make("points").AddComponent<TextLabel>();
                // done missions, points shown: one without a reward counts none
                var cases = new[]
                {
                    new { done = new string[0], points = "0" },
                    new { done = new[] { "p2" }, points = "2" },
                    new { done = new[] { "p2", "p3" }, points = "2" },
                    new { done = new[] { "p1", "p2", "p3" }, points = "3" },
                };
                foreach (var c in cases)
                {
                    Data.finishedMissionIds.Clear();
                    Data.finishedMissionIds.AddRange(c.done);
                    Data.objectivePoints = 5;
                    list.Rebuild();
                    Assert.AreEqual(c.points, list.storyPath.pointsLabel.Text, string.Join(",", c.done));
                }
            }
            finally
            {
                ContentCatalog.ResetInstance();
            }
        }

        [Test]
        public void AchievementProgressClampsToTheTargetAndHidesATinyBar()
        {
            Load(Table);
            var manager = objects.Make("achievements").AddComponent<AchievementManager>();
            manager.Initialise();
            // saved value, target id, progress text (grouped as the language writes it), bar shown, bar width
            var cases = new[]
            {
                new { id = "a5", value = 7.0, text = "5/5", shown = true, width = 100f },
                new { id = "a1000", value = 5.0, text = "5/1,000", shown = false, width = 2f * 4f + 92f * 0.005f },
            };
            foreach (var c in cases)
            {
                manager.GetRecord(c.id).Values["coins"] = c.value;
                var view = objects.Make("view").AddComponent<AchievementProgressView>();
                view.progressLabel = objects.Make("progress").AddComponent<TextLabel>();
                view.bar = objects.Make("bar").AddComponent<SlicedSprite>();
                view.barFullWidth = 100f;
                view.barBorder = 4f;
                view.Setup(c.id);
                Assert.AreEqual(c.text, view.progressLabel.Text);
                Assert.AreEqual(c.shown, view.bar.gameObject.activeSelf, c.id);
                Assert.AreEqual(c.width, view.bar.width, 1e-3f, c.id);
            }
        }

        [Test]
        public void ExpandingAProgressViewLaysTheSlotsOutAgain()
        {
            Load(Table);
            objects.Make("achievements").AddComponent<AchievementManager>().Initialise();
            var screen = objects.Make("screen").AddComponent<AchievementListScreen>();
            var views = new List<AchievementProgressView>();
            foreach (string id in new[] { "a5", "a1000" })
            {
                GameObject slotObject = objects.Make("slot");
                slotObject.SetActive(false);
                var slot = slotObject.AddComponent<AchievementSlot>();
                slot.progressObject = objects.Make("progress");
                var view = slot.progressObject.AddComponent<AchievementProgressView>();
                view.collapsedHeight = 10f;
                view.expandedHeight = 25f;
                view.toggleButton = objects.Make("toggle").AddComponent<UIItem>();
                slotObject.SetActive(true);
                slot.achievementId = id;
                slot.SetState(AchievementSlotState.InProgress);
                screen.slots.Add(slot);
                views.Add(view);
            }
            screen.scrollArea = objects.Make("scroll").AddComponent<ScrollArea>();
            screen.Layout();
            Assert.AreEqual(10f, screen.slots[1].transform.localPosition.y, 1e-4f);
            Frames.Run(1);
            views[0].toggleButton.Click();
            Assert.IsTrue(views[0].expanded);
            Assert.AreEqual(25f, screen.slots[1].transform.localPosition.y, 1e-4f);
            Assert.AreEqual(35f, screen.scrollArea.ContentLength, 1e-4f);
        }

        // The claim hides the view the collect button sits on before the
        // button's wait ends; the slot still turns claimed.
        [Test]
        public void TheCollectButtonClaimsTheSlotAfterItsViewIsHidden()
        {
            Load(Table);
            objects.Make("achievements").AddComponent<AchievementManager>().Initialise();
            GameObject slotObject = objects.Make("slot");
            slotObject.SetActive(false);
            var slot = slotObject.AddComponent<AchievementSlot>();
            slot.progressObject = objects.Make("progress");
            slot.claimableObject = objects.Make("claimable");
            slot.claimedObject = objects.Make("claimed");
            slot.achievementId = "a1000";
            slotObject.SetActive(true);
            slot.SetState(AchievementSlotState.Claimable);
            var collect = slot.claimableObject.AddComponent<AchievementCollectButton>();
            collect.button = slot.claimableObject.AddComponent<UIItem>();
            collect.slot = slot;
            Frames.Run(1);
            collect.button.Click();
            slot.claimableObject.SetActive(false);
            Frames.Run(6);
            Assert.AreEqual(AchievementSlotState.Claimable, slot.state, "not before a quarter second");
            Assert.IsTrue(Frames.RunUntil(() => slot.state == AchievementSlotState.Claimed, 60));
            Assert.AreEqual(1, FoundationFixture.Logged(3, "AchievementCollectButton: a1000 claimed"));
        }

        [Test]
        public void ClaimingAnAchievementTwiceGrantsItOnce()
        {
            Load(Table);
            var manager = objects.Make("achievements").AddComponent<AchievementManager>();
            manager.Initialise();
            Data.completedAchievementIds.Add("a1000");
            GameObject claimed = objects.Make("claimed");
            claimed.SetActive(false);
            var view = objects.Make("claim").AddComponent<AchievementClaimView>();
            view.claimButton = objects.Make("button").AddComponent<UIItem>();
            view.claimedObject = claimed;
            view.Setup("a1000");
            Frames.Run(1);
            view.claimButton.Click();
            view.claimButton.Click();
            Assert.IsTrue(Frames.RunUntil(() => claimed.activeSelf));
            Frames.Run(2);
            view.Claim();
            Frames.Run(20);
            CollectionAssert.AreEqual(new[] { "a1000" }, Data.claimedAchievementIds);
            Assert.AreEqual(1, Data.progressPoints, "the reward's point, once");
        }

        [Test]
        public void BadgeHidesAtZeroOrBelowAndCountsClaimsDown()
        {
            var badge = objects.Make("badge").AddComponent<AchievementBadge>();
            badge.badgeObject = objects.Make("shown");
            badge.countLabel = objects.Make("count").AddComponent<TextLabel>();
            badge.SetCount(-3);
            Assert.AreEqual(0, badge.count);
            Assert.IsFalse(badge.badgeObject.activeSelf);
            badge.SetCount(2);
            Assert.IsTrue(badge.badgeObject.activeSelf);
            Frames.Run(1);
            EventBus.Broadcast(AchievementClaimView.ClaimedCountEvent);
            Assert.AreEqual(1, badge.count);
            Assert.AreEqual("1", badge.countLabel.Text);
        }

        [Test]
        public void ContinueClaimsCompletedRowsOnceAndEmptiesTheSavedList()
        {
            var group = new MissionGroup(new JObject { { "id", "g" } });
            MissionData done = Mission("done", 3f);
            MissionData open = Mission("open", 3f);
            done.Group = group;
            open.Group = group;
            done.Reward.ProgressPoints = 5;
            open.Reward.ProgressPoints = 7;
            group.Missions.Add(done);
            group.Missions.Add(open);
            Data.unannouncedMissionIds.Add("done");

            GameObject root = objects.Make("results");
            var popup = root.AddComponent<MissionGroupResultsPopup>();
            popup.continueButton = objects.Make("continue").AddComponent<UIItem>();
            foreach (MissionData unused in group.Missions)
                popup.rows.Add(objects.Make("row").AddComponent<MissionResultRow>());
            popup.SetArguments(new EventPayload(new object[] { group }));
            Assert.AreSame(done, popup.rows[0].mission);

            popup.continueButton.Click();
            popup.continueButton.Click();
            Assert.IsTrue(popup.accepted);
            Assert.AreEqual(5, Data.progressPoints, "only the completed mission's reward, once");
            CollectionAssert.IsEmpty(Data.unannouncedMissionIds);
            Assert.IsTrue(Data.finishedMissionHashes.Contains(done.GetIdHash()));
            Assert.IsFalse(Data.finishedMissionHashes.Contains(open.GetIdHash()));

            Data.unannouncedMissionIds.Add("done");
            Assert.IsFalse(popup.rows[0].ClaimReward(), "a claimed mission grants nothing again");
            Assert.AreEqual(5, Data.progressPoints);
        }

        // Free play shows nothing; the group being played is named with its
        // count, and a missing portrait is named once however often the
        // header refreshes.
        [Test]
        public void HeaderNamesThePlayedGroupAndAMissingPortraitOnce()
        {
            GameUtility.SetPrefString("strings_en", @"{ ""g_name"": ""Coast"", ""g_details"": ""By the sea"", ""mission_group"": ""Group"" }");
            LocalizationStringTable.Instance.LoadLanguage("en");
            Load(@"{ 'statistics': [ 'coins' ], 'groups': [
                { 'id': 'g1', 'name': 'g_name', 'details': 'g_details', 'missions': [ { 'id': 'm1', 'stat': 'coins', 'target': 5 } ] },
                { 'id': 'g2', 'missions': [ { 'id': 'm2', 'stat': 'coins', 'target': 5 } ] } ] }");
            Data.ownedItems[0].Add(new OwnedItemRecord("rider_a", true));
            var missions = Manager<GeneralMissionManager>();
            var header = objects.Make("header").AddComponent<MissionGroupHeader>();
            header.nameLabel = objects.Make("name").AddComponent<TextLabel>();
            header.detailsLabel = objects.Make("details").AddComponent<TextLabel>();
            header.countLabel = objects.Make("count").AddComponent<TextLabel>();
            header.portrait = objects.Make("portrait").AddComponent<ToolkitSprite>();
            GameObject backing = objects.Make("backing");
            backing.transform.parent = header.transform;
            header.nameLabel.transform.parent = header.transform;
            header.Refresh();
            Assert.AreEqual(0, FoundationFixture.Logged(3, "MissionGroupHeader: "), "free play");
            Assert.AreEqual(0, FoundationFixture.Logged(2, "MissionGroupHeader: "), "free play");
            Assert.IsFalse(backing.activeSelf || header.nameLabel.gameObject.activeSelf, "free play shows no empty frame");

            missions.StartGroup("g1", "rider_a");
            header.Refresh();
            header.Refresh();
            Assert.IsTrue(backing.activeSelf && header.nameLabel.gameObject.activeSelf, "the played group is shown");
            Assert.AreEqual("Coast", header.nameLabel.Text);
            Assert.AreEqual("By the sea", header.detailsLabel.Text);
            Assert.AreEqual("Group 1/2", header.countLabel.Text);
            Assert.AreEqual(2, FoundationFixture.Logged(3, "MissionGroupHeader: group g1, Group 1/2"));
            Assert.AreEqual(1, FoundationFixture.Logged(2, "MissionGroupHeader: no portrait Portraits/classic_portrait"));
        }

        [Test]
        public void ResultsWithoutAGroupLogAndStillClose()
        {
            var popup = objects.Make("results").AddComponent<MissionGroupResultsPopup>();
            popup.rows.Add(objects.Make("row").AddComponent<MissionResultRow>());
            popup.SetArguments(new EventPayload(new object[] { "not a group" }));
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no mission group"));
            popup.OnContinue();
            Assert.IsTrue(popup.accepted);
        }
    }
}
