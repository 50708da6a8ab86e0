using System;
using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // Timed offers fire their events once due; saved due times come back.
    [TestFixture]
    public class TimedOfferTests
    {
        GameObject holder;
        TimedOfferManager manager;
        List<string> events;
        DateTime now;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            now = new DateTime(2026, 12, 18, 10, 0, 0);
            GameClock.Now = () => now;
            holder = new GameObject("Offers");
            manager = holder.AddComponent<TimedOfferManager>();
            events = new List<string>();
            EventBus.AddListener("OfferA", this, p => events.Add("OfferA " + p.Get<TimedOffer>(0).name));
            EventBus.AddListener(TimedOfferManager.OffersFiredEvent, this, p => events.Add("fired " + p.Get<int>(0)));
            LogProbe.LogStart();
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            OrvexEngine.Object.DestroyImmediate(holder);
            FoundationFixture.Reset();
        }

        TimedOffer Offer(string name, string eventName, int dueInMinutes, bool rearm)
        {
            var offer = new TimedOffer {
                name = name, eventName = eventName, dueTime = now.AddMinutes(dueInMinutes), rearm = rearm,
                interval = TimeSpan.FromHours(6),
            };
            manager.offers.Add(offer);
            return offer;
        }

        // The number of fixed steps the routine waits before it ends.
        static int StepsToEnd(IEnumerator routine)
        {
            int steps = 0;
            while (routine.MoveNext())
            {
                Assert.IsInstanceOf<WaitForFixedUpdate>(routine.Current);
                ++steps;
            }
            return steps;
        }

        [Test]
        public void WithNoOfferDueAPassFiresNothingAndEndsAfterOneStep()
        {
            Offer("later", "OfferA", 5, true);
            manager.ready = true;
            Assert.AreEqual(1, StepsToEnd(manager.RefreshOffers()));
            CollectionAssert.IsEmpty(events);
        }

        [Test]
        public void DueOffersFireOnceAndOneWithoutAnEventStillCounts()
        {
            TimedOffer silent = Offer("silent", "", -1, false);
            TimedOffer daily = Offer("daily", "OfferA", 0, true);
            TimedOffer later = Offer("later", "OfferA", 5, false);
            IEnumerator pass = manager.RefreshOffers();
            Assert.IsTrue(pass.MoveNext(), "waits for the offers to load");
            manager.ready = true;
            Assert.AreEqual(3, StepsToEnd(pass), "one step after each fired offer and one at the end");
            CollectionAssert.AreEqual(new[] { "OfferA daily", "fired 2" }, events);
            Assert.AreEqual(DateTime.MaxValue, silent.dueTime, "fires once");
            Assert.AreEqual(now.AddHours(6), daily.dueTime, "re-armed");
            Assert.AreEqual(now.AddMinutes(5), later.dueTime);

            events.Clear();
            Assert.AreEqual(1, StepsToEnd(manager.RefreshOffers()));
            CollectionAssert.IsEmpty(events, "nothing is due twice");
        }

        [Test]
        public void SavedDueTimesAreAppliedByNameAndUnknownNamesIgnored()
        {
            TimedOffer daily = Offer("daily", "OfferA", 0, true);
            manager.ready = true;
            DateTime saved = now.AddDays(1);
            IEnumerator apply = manager.ApplySavedDueTimes(new List<string> { "gone", "daily" },
                                                           new List<DateTime> { now.AddDays(2), saved });
            Assert.IsFalse(apply.MoveNext());
            Assert.AreEqual(saved, daily.dueTime);
            Assert.AreEqual(1, manager.offers.Count);
        }
    }
}
