using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    sealed class RiderChoiceStandIn : IRiderChoiceServices
    {
        public readonly List<string> log = new List<string>();
        public bool startupAllows = true;

        public void ShowEmblem(RiderChoicePanel panel, string riderId) { log.Add("emblem " + riderId); }
        public void ApplyFreeOffer(RiderChoicePanel panel) { log.Add("offer"); }
        public bool StartupAllows { get { return startupAllows; } }
        public PopupDescriptor LockedRiderRequest(string riderId) { log.Add("locked " + riderId); return null; }

        public IEnumerator LoadNextScene()
        {
            log.Add("next scene begins");
            yield return new WaitForEndOfFrame();
            log.Add("next scene ends");
        }
    }

    public class RiderChoicePanelTests
    {
        readonly TestObjects made = new TestObjects();
        readonly List<string> heard = new List<string>();
        readonly object listener = new object();
        RiderChoiceStandIn services;
        RiderChoicePanel panel;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            heard.Clear();
            FoundationServices.DataTables = new TestDataTables().Add(0, "r1", false).Add(0, "r2", false);
            services = new RiderChoiceStandIn();
            RiderChoiceServices.Current = services;
            foreach (string name in new[] { RiderChoicePanel.ChoiceMadeEvent, RiderChoicePanel.ChoiceClosedEvent })
            {
                string recorded = name;
                EventBus.AddListener(recorded, listener, p => heard.Add(recorded));
            }
            EventBus.AddListener(RiderChoicePanel.RiderSelectedEvent, listener, p => heard.Add("selected " + p.Get<string>(0) + " " + p.Get<string>(1)));
            panel = made.Make("choice").AddComponent<RiderChoicePanel>();
        }

        [TearDown]
        public void End()
        {
            RiderChoiceServices.Current = new GameRiderChoiceServices();
            made.DestroyAll(true);
            EventBus.Clear();
        }

        static void Own(string id)
        {
            SaveManager.Data.AddItemVariant(0, id, "gold", true, true, false);
            SaveManager.Data.AddItemVariant(0, id, PlayerSaveData.DefaultVariantId, false, true, false);
        }

        [Test]
        public void ChoosingAnOwnedRiderSelectsItsDefaultOutfitGoesOnAndCloses()
        {
            Own("r1");
            panel.SetArguments(new EventPayload(new object[] { "r1", "level_2" }));
            CollectionAssert.AreEqual(new[] { "emblem r1", "offer" }, services.log);
            panel.ChooseItem();
            Assert.AreEqual("r1", SaveManager.Data.GetSelectedItemId(0));
            Assert.AreEqual(PlayerSaveData.DefaultVariantId, SaveManager.Data.GetSelectedItem(0).selectedVariant);
            CollectionAssert.AreEqual(new[] { "selected r1 default", RiderChoicePanel.ChoiceMadeEvent }, heard);
            Assert.IsFalse(panel.accepted, "not before the next scene is loaded");
            LoopProbe.LoopRunFrames(4, 0.02f);
            CollectionAssert.IsSubsetOf(new[] { "next scene begins", "next scene ends" }, services.log);
            Assert.IsTrue(panel.accepted);
        }

        [Test]
        public void WithoutATargetOrWhileTheStartUpHoldsItClosesWithoutTheNextScene()
        {
            Own("r1");
            panel.SetArguments(new EventPayload(new object[] { "r1", null }));
            panel.ChooseItem();
            LoopProbe.LoopRunFrames(2, 0.02f);
            Assert.IsTrue(panel.accepted);
            CollectionAssert.DoesNotContain(services.log, "next scene begins");

            RiderChoicePanel second = made.Make("second").AddComponent<RiderChoicePanel>();
            services.startupAllows = false;
            second.SetArguments(new EventPayload(new object[] { "r1", "level_2" }));
            second.ChooseItem();
            LoopProbe.LoopRunFrames(2, 0.02f);
            Assert.IsTrue(second.accepted);
            CollectionAssert.DoesNotContain(services.log, "next scene begins");
        }

        [Test]
        public void ARiderThePlayerCannotRideOpensItsLockedPopupAndStaysOpen()
        {
            panel.SetArguments(new EventPayload(new object[] { "r2", "level_2" }));
            panel.ChooseItem();
            LoopProbe.LoopRunFrames(3, 0.02f);
            CollectionAssert.Contains(services.log, "locked r2");
            CollectionAssert.DoesNotContain(heard, RiderChoicePanel.ChoiceMadeEvent);
            Assert.IsFalse(panel.accepted || panel.dismissed);
        }

        [TestCase(RiderChoicePanel.AcceptButton, true)]
        [TestCase("close", false)]
        public void OnlyTheChooseButtonAccepts(string button, bool accepted)
        {
            panel.Close(new EventPayload(new object[] { button }));
            Assert.AreEqual(accepted, panel.accepted);
            Assert.AreEqual(!accepted, panel.dismissed);
        }

        [Test]
        public void ClosingAnnouncesItselfAndStopsListening()
        {
            panel.SetArguments(new EventPayload(new object[] { "r1", null }));
            Object.DestroyImmediate(panel.gameObject);
            CollectionAssert.AreEqual(new[] { RiderChoicePanel.ChoiceClosedEvent }, heard);
            EventBus.Broadcast(RiderChoicePanel.ChoiceRefreshEvent);
            Assert.AreEqual(1, services.log.FindAll(s => s == "emblem r1").Count);
        }
    }
}
