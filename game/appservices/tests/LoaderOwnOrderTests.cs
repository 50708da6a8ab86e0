using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // What the start-up loader runs of its own, with no content telling it:
    // the prices and the tutorial among its steps, the mystery boxes among
    // its follow-ups, the Twitter binding's friends check and the cloud step.
    [TestFixture]
    public class LoaderOwnOrderTests
    {
        [TearDown]
        public void TearDown()
        {
            LoadStepOrder.ResetToDefaults();
            LoadFollowUps.ResetToDefaults();
            LoaderServices.StartCloudServices = null;
            LoaderServices.TwitterHasAccountAccess = null;
            LoaderServices.TwitterCheckFriends = null;
            Tutorial.Current = null;
        }

        [Test]
        public void ThePricesAndTheTutorialAreStepsInTheirPlaces()
        {
            LoadStepOrder.ResetToDefaults();
            var steps = new List<ILoadable>();
            LoadStepOrder.Fill(steps);
            int catalogue = steps.IndexOf(ContentCatalog.Instance);
            int prices = steps.IndexOf(PriceCatalogue.Instance);
            int tutorial = steps.FindIndex(step => step is Tutorial);
            Assert.Greater(prices, catalogue, "the prices come after the content catalogue");
            Assert.Greater(tutorial, prices, "the tutorial after the prices");
            Assert.AreSame(Tutorial.Current, steps[tutorial], "the game's one tutorial");
            Assert.IsFalse(steps.GetRange(tutorial + 1, steps.Count - tutorial - 1).Exists(step => !(step is InstantLoadStep)),
                           "only the last step, when there is one, follows the tutorial");
        }

        [Test]
        public void TheMysteryBoxesFollowOnTheirOwnChannel()
        {
            LoadFollowUps.ResetToDefaults();
            var channels = new List<int>();
            foreach (LoadFollowUps.Entry entry in LoadFollowUps.Entries)
                channels.Add(entry.channel);
            Assert.AreEqual(LoadFollowUps.MysteryBoxChannel, channels[channels.Count - 1],
                            "the boxes' routine is the last follow-up, on its channel");
            Assert.AreEqual(1, channels.FindAll(channel => channel == LoadFollowUps.MysteryBoxChannel).Count);
        }

        [Test]
        public void TheShareSlotsAndTheCloudStepAreTheGamesOwn()
        {
            LoaderServices.StartCloudServices = null;
            LoaderServices.TwitterHasAccountAccess = null;
            LoaderServices.TwitterCheckFriends = null;
            LoaderServices.ResetToDefaults();
            Assert.AreEqual(new System.Action(CloudStartUp.StartFromSettings), LoaderServices.StartCloudServices);
            Assert.AreEqual(new System.Func<bool>(Twitter.HasTwitterAccess), LoaderServices.TwitterHasAccountAccess);
            Assert.AreEqual(new System.Action(Twitter.CheckFriends), LoaderServices.TwitterCheckFriends);
        }
    }
}
