using System;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The menu's offers come from the configuration and the ownable
    // catalogue; the offer store grants a taken one once.
    [TestFixture]
    public class MenuOffersTests
    {
        GameObject holder;
        TimedOfferManager manager;
        int announcements;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            OwnableCatalog.Reset();
            PopupServices.Reset();
            now = new DateTime(2026, 12, 18, 10, 0, 0);
            GameClock.Now = () => now;
            announcements = 0;
            holder = new GameObject("Offers");
            manager = holder.AddComponent<TimedOfferManager>();
            EventBus.AddListener(MainMenuScreen.OffersToAnnounceEvent, this, p => ++announcements);
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            EventBus.RemoveListenersOf(this);
            OrvexEngine.Object.DestroyImmediate(holder);
            OwnableCatalog.Reset();
            PopupServices.Reset();
            FoundationFixture.Reset();
        }

        static OwnableEntry Coins(string id, int amount)
        {
            var entry = new OwnableEntry { Id = id };
            entry.Variants.Add(new OwnableVariant { Kind = OwnableKind.AddCounterA, Value = amount.ToString() });
            OwnableCatalog.Instance.Register(entry);
            return entry;
        }

        DateTime now;

        // The menu's load of its offers as the configuration gives them, then a pass.
        void Refresh(string ids)
        {
            if (!manager.ready)
                GameMainMenuServices.LoadMenuOffers(manager, ids, 24);
            manager.StartRefresh();
        }

        [Test]
        public void TheConfiguredOffersNotTakenAreAnnouncedOnceInTheirOrder()
        {
            OwnableEntry first = Coins("first", 10);
            OwnableEntry taken = Coins("taken", 20);
            OwnableEntry last = Coins("last", 30);
            SaveManager.Data.OwnedEntryIds.Add(taken.Id);
            SaveManager.Data.firstRunTime = now.AddHours(-25);
            var services = new GameMainMenuServices();

            Refresh("first, taken,missing ,last");
            Assert.IsTrue(manager.ready);
            CollectionAssert.AreEqual(new object[] { first, last }, services.OffersToAnnounce);
            Assert.AreEqual(1, FoundationFixture.Logged(0, "the offer missing is not in the catalogue"));
            Assert.IsTrue(Frames.RunUntil(() => announcements == 1));
            Frames.Run(5);
            Refresh("first");
            Frames.Run(5);
            Assert.AreEqual(1, announcements, "the announcement falls due once");
            Assert.IsInstanceOf<CatalogOfferStore>(PopupServices.Offers);
        }

        [Test]
        public void ANewPlayerIsNotMetByTheOffersBeforeTheConfiguredHours()
        {
            Coins("first", 10);
            SaveManager.Data.firstRunTime = now.AddHours(-23);
            Refresh("first");
            Frames.Run(5);
            Assert.AreEqual(0, announcements);
            now = now.AddHours(1.5);
            Refresh("first");
            Assert.IsTrue(Frames.RunUntil(() => announcements == 1));
        }

        [Test]
        public void WithoutOffersToAnnounceNothingFallsDue()
        {
            Coins("first", 10);
            SaveManager.Data.OwnedEntryIds.Add("first");
            var services = new GameMainMenuServices();
            Refresh("first");
            Frames.Run(5);
            CollectionAssert.IsEmpty(services.OffersToAnnounce);
            CollectionAssert.IsEmpty(manager.offers);
            Assert.AreEqual(0, announcements);
        }

        [Test]
        public void ATakenOfferPaysOnceAndIsRecordedAsOwned()
        {
            OwnableEntry offer = Coins("deal", 500);
            int before = SaveManager.Data.counterA;
            var store = new CatalogOfferStore();
            store.Take(offer);
            store.Take(offer);
            Assert.AreEqual(before + 500, SaveManager.Data.counterA);
            CollectionAssert.Contains(SaveManager.Data.OwnedEntryIds, "deal");
            Assert.AreEqual(1, FoundationFixture.Logged(3, "deal was taken before"));
        }
    }
}
