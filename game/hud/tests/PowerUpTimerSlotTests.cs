using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class PowerUpTimerSlotTests
    {
        readonly TestObjects objects = new TestObjects();
        readonly List<PowerUpTimerSlot> slots = new List<PowerUpTimerSlot>();
        GameObject player;
        GameObject opponent;
        int endings;

        [SetUp]
        public void MakeSlots()
        {
            FoundationFixture.Reset();
            TagProbe.TagDefine(20000, RacerTags.OpponentTag);
            PowerUpTimerSlot.activeSlots.Clear();
            RaceSession.isPausedGlobal = false;
            slots.Clear();
            endings = 0;
            EventBus.AddListener(PowerUpTimerSlot.EndingEvent, this, p => ++endings);
            player = objects.Make("player");
            player.tag = RacerTags.PlayerTag;
            opponent = objects.Make("opponent");
            opponent.tag = RacerTags.OpponentTag;
            // Made in reverse so the list order is not the slot order.
            for (int order = 2; order >= 0; --order)
            {
                PowerUpTimerSlot slot = objects.Make("slot" + order).AddComponent<PowerUpTimerSlot>();
                slot.slotOrder = order;
                slot.slotRoot = objects.Make("root" + order);
                slot.timeBar = objects.Make("bar" + order).AddComponent<SlicedSprite>();
                slot.minWidth = 0f;
                slot.maxWidth = 10f;
                slots.Insert(0, slot);
            }
            LoopProbe.LoopRunFrames(1, 0.01f);
        }

        [TearDown]
        public void Clean()
        {
            objects.DestroyAll(true);
            PowerUpTimerSlot.activeSlots.Clear();
            RaceSession.isPausedGlobal = true;
            EventBus.Clear();
        }

        void Started(GameObject racer, string kind, float seconds)
        {
            EventBus.Broadcast(TimedEffect.EffectStarted, racer, kind, seconds);
        }

        string[] Shown()
        {
            var keys = new string[slots.Count];
            for (int i = 0; i < slots.Count; ++i)
                keys[i] = slots[i].slotRoot.activeSelf ? slots[i].powerUpKey : null;
            return keys;
        }

        [Test]
        public void APowerUpAlreadyShownKeepsItsSlotAndRestarts()
        {
            Started(player, PowerUpTimerSlot.FirstKind, 5f);
            LoopProbe.LoopRunFrames(2, 0.5f);
            Started(player, PowerUpTimerSlot.SecondKind, 5f);
            LoopProbe.LoopRunFrames(1, 0.5f);
            Started(player, PowerUpTimerSlot.FirstKind, 8f);
            CollectionAssert.AreEqual(new[] { PowerUpTimerSlot.FirstKind, PowerUpTimerSlot.SecondKind, null }, Shown());
            Assert.AreEqual(8f, slots[0].remaining);
            Assert.AreEqual(8f, slots[0].duration);
        }

        [Test]
        public void WithEverySlotBusyANewPowerUpShowsNowhere()
        {
            Started(player, PowerUpTimerSlot.FirstKind, 5f);
            LoopProbe.LoopRunFrames(1, 0.1f);
            Started(player, PowerUpTimerSlot.SecondKind, 5f);
            LoopProbe.LoopRunFrames(1, 0.1f);
            EventBus.Broadcast(RacerEvents.TimedEffectBStarted, player, 5f);
            LoopProbe.LoopRunFrames(1, 0.1f);
            EventBus.Broadcast(RacerEvents.TimedEffectStarted, player, PowerUpTimerSlot.KeyedTimerKey, 5f);
            CollectionAssert.AreEqual(new[] { PowerUpTimerSlot.FirstKind, PowerUpTimerSlot.SecondKind, PowerUpTimerSlot.FixedTimerKey },
                                      Shown());
        }

        [Test]
        public void ASlotNotYetCountedDownCountsAsFree()
        {
            Started(player, PowerUpTimerSlot.FirstKind, 5f);
            Started(player, PowerUpTimerSlot.SecondKind, 5f);
            CollectionAssert.AreEqual(new[] { PowerUpTimerSlot.SecondKind, null, null }, Shown());
        }

        [Test]
        public void TheThirdPowerUpShowsOnlyAfterEachArm()
        {
            Started(player, PowerUpTimerSlot.ThirdKind, 5f);
            CollectionAssert.AreEqual(new string[] { null, null, null }, Shown());
            EventBus.Broadcast(PowerUpTimerSlot.ArmThirdEvent, player);
            Started(player, PowerUpTimerSlot.ThirdKind, 5f);
            Assert.AreEqual(PowerUpTimerSlot.ThirdKind, Shown()[0]);
            EventBus.Broadcast(TimedEffect.EffectEnded, player, PowerUpTimerSlot.ThirdKind);
            Started(player, PowerUpTimerSlot.ThirdKind, 5f);
            Assert.IsNull(Shown()[0], "one arm allows one start");
        }

        [Test]
        public void OnlyThePlayersMatchingEndClearsASlot()
        {
            Started(opponent, PowerUpTimerSlot.FirstKind, 5f);
            Assert.IsNull(Shown()[0]);
            Started(player, PowerUpTimerSlot.FirstKind, 5f);
            EventBus.Broadcast(TimedEffect.EffectEnded, player, PowerUpTimerSlot.SecondKind);
            EventBus.Broadcast(TimedEffect.EffectEnded, opponent, PowerUpTimerSlot.FirstKind);
            EventBus.Broadcast(RacerEvents.TimedEffectStopped, player);
            Assert.AreEqual(PowerUpTimerSlot.FirstKind, Shown()[0]);
            EventBus.Broadcast(TimedEffect.EffectEnded, player, PowerUpTimerSlot.FirstKind);
            Assert.IsNull(Shown()[0]);
        }

        [Test]
        public void TheBarShrinksStandsStillWhilePausedAndTheEndingIsAnnouncedOnce()
        {
            EventBus.Broadcast(RacerEvents.TimedEffectBStarted, player, 4f);
            LoopProbe.LoopRunFrames(4, 0.25f);
            Assert.AreEqual(7.5f, slots[0].timeBar.width, 1e-3f);
            RaceSession.isPausedGlobal = true;
            LoopProbe.LoopRunFrames(4, 0.25f);
            Assert.AreEqual(3f, slots[0].remaining, 1e-3f);
            Assert.AreEqual(0, endings);
            RaceSession.isPausedGlobal = false;
            LoopProbe.LoopRunFrames(20, 0.25f);
            Assert.AreEqual(0f, slots[0].remaining);
            Assert.AreEqual(1, endings);
            Assert.IsTrue(slots[0].slotRoot.activeSelf, "an empty bar stays until the end event");
            EventBus.Broadcast(RacerEvents.TimedEffectBStopped, player);
            Assert.IsFalse(slots[0].slotRoot.activeSelf);
        }
    }
}
