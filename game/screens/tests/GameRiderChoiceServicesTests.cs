using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The rider choice as the game answers it: the emblem colour of the
    // rider's registered track object, the rider popup for a rider the
    // player cannot ride, and the way on into the menu.
    [TestFixture]
    public class GameRiderChoiceServicesTests : RaceTest
    {
        static readonly Action<string, string[], bool, bool> DefaultLoadLevel = RaceSession.LoadLevel;

        readonly GameRiderChoiceServices choice = new GameRiderChoiceServices();
        readonly List<string> loads = new List<string>();
        RiderChoicePanel panel;

        [SetUp]
        public void Begin()
        {
            FoundationServices.DataTables = new TestDataTables().Add(0, "choice_r1", false).Add(0, "choice_r2", false);
            RiderChoiceServices.Current = choice;
            loads.Clear();
            RaceSession.LoadLevel = (level, extras, cover, uncover) => loads.Add(level);
            RaceSession.startupPending = false;
            TrackObject.Clear();
            panel = RaceFixture.Make("choice").AddComponent<RiderChoicePanel>();
            panel.emblemSprite = RaceFixture.Make("emblem").AddComponent<ToolkitSprite>();
        }

        [TearDown]
        public void End()
        {
            RaceSession.LoadLevel = DefaultLoadLevel;
            RaceSession.startupPending = false;
            TrackObject.Clear();
        }

        [Test]
        public void TheEmblemTakesTheColourOfTheRidersTrackObject()
        {
            var group = new TrackObject { id = "choice_group", tint = new Color(0.2f, 0.4f, 0.6f, 1f) };
            group.itemIds.Add("choice_r1");
            TrackObject.Register(group.id, group);
            panel.emblemSprite.Color = Color.white;

            panel.SetArguments(new EventPayload(new object[] { "choice_r2", null }));
            Assert.AreEqual(Color.white, panel.emblemSprite.Color, "a rider of no group keeps the colour");
            panel.shownId = "choice_r1";
            EventBus.Broadcast(RiderChoicePanel.ChoiceRefreshEvent);
            Assert.AreEqual(group.tint, panel.emblemSprite.Color);
        }

        // The cards show the riders of the shown rider's group, in the
        // group's order; a rider of no group leaves them as they are.
        [Test]
        public void TheCardsShowTheRidersOfTheShownRidersGroup()
        {
            PopupKit.FirstTable("'choice_r1': { 'name': 'rider_r1_name' }, 'choice_r2': { 'name': 'rider_r2_name' }, " +
                                "'choice_r3': { 'name': 'rider_r3_name' }");
            var group = new TrackObject { id = "choice_stall" };
            group.itemIds.AddRange(new[] { "choice_r2", "choice_r1" });
            TrackObject.Register(group.id, group);
            panel.riderViews = RaceFixture.Make("cards").AddComponent<RiderViewList>();
            RiderItemView first = RaceFixture.Make("first").AddComponent<RiderItemView>();
            RiderItemView second = RaceFixture.Make("second").AddComponent<RiderItemView>();
            RiderItemView third = RaceFixture.Make("third").AddComponent<RiderItemView>();
            panel.riderViews.views.AddRange(new[] { first, second, third });

            panel.SetArguments(new EventPayload(new object[] { "choice_r3", null }));
            Assert.IsNull(first.rider, "a rider of no group fills no card");
            panel.shownId = "choice_r1";
            EventBus.Broadcast(RiderChoicePanel.ChoiceRefreshEvent);
            Assert.AreEqual("choice_r2", first.rider.id);
            Assert.AreEqual("choice_r1", second.rider.id);
            Assert.IsNull(third.rider, "the group has two riders");
        }

        // The shop's offers section, when open, hears the choice's set-up.
        [Test]
        public void TheSetUpAppliesTheShopsFreeOffer()
        {
            var heard = new List<string>();
            object listener = new object();
            EventBus.AddListener(ShopScreen.FreeOfferEvent, listener, p => heard.Add("free offer"));
            panel.SetArguments(new EventPayload(new object[] { "choice_r1", null }));
            EventBus.RemoveListenersOf(listener);
            CollectionAssert.AreEqual(new[] { "free offer" }, heard);
        }

        [Test]
        public void ARiderThePlayerCannotRideOpensItsRiderPopup()
        {
            var request = (RiderInfoPopupRequest)choice.LockedRiderRequest("choice_r2");
            Assert.AreEqual("choice_r2", request.first);
        }

        // Only once the race's start-up data is no longer pending does the
        // choice go on: through the session's restart into the menu.
        [TestCase(false, 1)]
        [TestCase(true, 0)]
        public void AChoiceWithATargetGoesOnIntoTheMenuOnceTheStartUpAllows(bool pending, int menuLoads)
        {
            RaceSessionTests.MakeSession();
            RaceSession.startupPending = pending;
            SaveManager.Data.AddItemVariant(0, "choice_r1", PlayerSaveData.DefaultVariantId, true, true, false);
            panel.SetArguments(new EventPayload(new object[] { "choice_r1", "level_2" }));
            panel.ChooseItem();
            Assert.IsTrue(Frames.RunUntil(() => panel.accepted, 10), "closes accepted either way");
            Frames.Run(2);
            Assert.AreEqual(menuLoads, loads.FindAll(level => level == RaceSession.MenuSceneName).Count);
        }
    }
}
