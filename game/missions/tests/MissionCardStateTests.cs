using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A mission card found by id shows one state object: open in the current
    // group, completed once done, locked in a group not reached yet.
    [TestFixture]
    public class MissionCardStateTests : MissionTest
    {
        const string Groups = @"{ 'statistics': [ 'coins' ], 'groups': [
            { 'id': 'g1', 'missions': [ { 'id': 'now', 'stat': 'coins', 'target': 10, 'name': 'n_now' },
                                         { 'id': 'done', 'stat': 'coins', 'target': 1, 'name': 'n_done' } ] },
            { 'id': 'g2', 'missions': [ { 'id': 'later', 'stat': 'coins', 'target': 5, 'name': 'n_later' } ] } ] }";

        GeneralMissionManager manager;
        MissionCard card;

        [SetUp]
        public void Begin()
        {
            Load(Groups);
            manager = Manager<GeneralMissionManager>();
            Data.ownedItems[0].Add(new OwnedItemRecord("rider_a", true));
            manager.StartGroup("g1", "rider_a");
            card = objects.Make("card").AddComponent<MissionCard>();
            card.descriptionText = objects.Make("description").AddComponent<LocalizedTemplateText>();
            card.activeObject = objects.Make("active");
            card.completedObject = objects.Make("completed");
            card.lockedObject = objects.Make("locked");
        }

        string Shown()
        {
            var shown = new List<string>();
            foreach (GameObject part in new[] { card.activeObject, card.completedObject, card.lockedObject })
                if (part.activeSelf)
                    shown.Add(part.name);
            return string.Join(",", shown);
        }

        MissionCardBinder Binder(string id)
        {
            MissionCardBinder binder = objects.Make("binder " + id).AddComponent<MissionCardBinder>();
            binder.missionId = id;
            binder.card = card;
            return binder;
        }

        [TestCase("now", "active", "n_now")]
        [TestCase("done", "completed", "n_done")]
        [TestCase("later", "locked", "n_later")]
        public void TheBinderFindsTheMissionByIdAndTheCardShowsItsState(string id, string shown, string name)
        {
            Data.finishedMissionIds.Add("done");
            Binder(id).Bind();
            Assert.AreEqual(shown, Shown());
            Assert.AreEqual(name, card.descriptionText.Key);
        }

        [Test]
        public void ACompletionNotYetPresentedCountsAsCompleted()
        {
            Data.unannouncedMissionIds.Add("now");
            Binder("now").Bind();
            Assert.AreEqual("completed", Shown());
        }

        [Test]
        public void AnUnknownIdLeavesTheCardEmptyAndIsLogged()
        {
            Binder("now").Bind();
            Binder("missing").Bind();
            Assert.AreEqual(string.Empty, Shown(), "no state object for no mission");
            Assert.IsFalse(card.descriptionText.gameObject.activeSelf);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "no mission missing"));
        }

        [Test]
        public void TheRevealPlaysTheSequenceBeforeTheBadgeShows()
        {
            card.revealPlayer = objects.Make("reveal").AddComponent<SequencePlayer>();
            card.revealPlayer.clips.Add(new SequenceClip(MissionCard.RevealSequence) { duration = 0.1f });
            card.badge = objects.Make("badge");
            card.badge.SetActive(false);
            card.StartCoroutine(card.Reveal());
            Frames.Run(2);
            Assert.IsFalse(card.badge.activeSelf, "the sequence still plays");
            Assert.IsTrue(Frames.RunUntil(() => card.badge.activeSelf, 20));
        }
    }
}
