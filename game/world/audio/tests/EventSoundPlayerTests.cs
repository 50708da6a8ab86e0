using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    [TestFixture]
    public class EventSoundPlayerTests
    {
        readonly TestObjects made = new TestObjects();
        AudioClip clip;

        [SetUp]
        public void Begin()
        {
            FoundationFixture.Reset();
            LogProbe.LogStart();
            clip = AudioClip.Create("ping", 44100, 1, 44100, false, false);
        }

        [TearDown]
        public void End()
        {
            LogProbe.LogStop();
            made.DestroyAll(true);
        }

        EventSoundPlayer MakePlayer(string name, int poolSize, GameObject parent = null)
        {
            GameObject owner = made.Make(name);
            if (parent != null)
                owner.transform.parent = parent.transform;
            var source = owner.AddComponent<AudioSource>();
            source.clip = clip;
            source.playOnAwake = false;
            var player = owner.AddComponent<EventSoundPlayer>();
            player.source = source;
            player.poolSize = poolSize;
            return player;
        }

        static int Playing(EventSoundPlayer player)
        {
            return player.pool.FindAll(s => s.isPlaying).Count;
        }

        [Test]
        public void APoolOfThreePlaysThreeOfFourRequestsAndWarnsOfTheFourth()
        {
            EventSoundPlayer player = MakePlayer("horn", 3);
            player.warnWhenBusy = true;
            Frames.Run(1);
            Assert.AreEqual(3, player.pool.Count);
            Assert.AreSame(clip, player.pool[2].clip);

            for (int i = 0; i < 4; ++i)
                EventBus.Broadcast(EventSoundPlayer.PlaySoundEvent, "horn");
            Assert.AreEqual(3, Playing(player));
            Assert.AreEqual(1, FoundationFixture.Logged(2, EventSoundPlayer.BusyWarning));
        }

        // soundKind, option A (music), option B (sound), plays
        [TestCase(0, 0, 1, true)]
        [TestCase(0, 1, 0, false)]
        [TestCase(1, 1, 0, true)]
        [TestCase(1, 0, 1, false)]
        [TestCase(2, 1, 1, false)]
        [TestCase(-1, 1, 1, false)]
        public void TheSoundKindPicksTheOptionThatEnablesIt(int kind, int optionA, int optionB, bool plays)
        {
            EventSoundPlayer player = MakePlayer("horn", 1);
            player.soundKind = kind;
            SaveManager.Options.SetOptionA(optionA);
            SaveManager.Options.SetOptionB(optionB);
            Frames.Run(1);
            EventBus.Broadcast(EventSoundPlayer.PlaySoundEvent, "horn");
            Assert.AreEqual(plays ? 1 : 0, Playing(player));
        }

        [Test]
        public void ANameAddressesEveryObjectOfThatNameAndAPairOnlyTheOneUnderThatGrandparent()
        {
            GameObject garageA = made.Make("garageA");
            GameObject garageB = made.Make("garageB");
            GameObject shelfA = made.Make("shelf");
            shelfA.transform.parent = garageA.transform;
            GameObject shelfB = made.Make("shelf");
            shelfB.transform.parent = garageB.transform;
            EventSoundPlayer first = MakePlayer("bell", 2, shelfA);
            EventSoundPlayer second = MakePlayer("bell", 2, shelfB);
            EventSoundPlayer other = MakePlayer("gong", 2);
            Frames.Run(1);

            EventBus.Broadcast(EventSoundPlayer.PlaySoundEvent, "bell");
            Assert.AreEqual(new[] { 1, 1, 0 }, new[] { Playing(first), Playing(second), Playing(other) });

            EventBus.Broadcast(EventSoundPlayer.PlaySoundEvent, (object)new[] { "bell", "garageB" });
            EventBus.Broadcast(EventSoundPlayer.PlaySoundEvent, (object)new[] { "bell", "shelf" });
            EventBus.Broadcast(EventSoundPlayer.PlaySoundEvent, (object)new[] { "bell" });
            EventBus.Broadcast(EventSoundPlayer.PlaySoundEvent, 7);
            Assert.AreEqual(new[] { 1, 2, 0 }, new[] { Playing(first), Playing(second), Playing(other) });
        }

        // The race start sound sounds its own object's player as the race
        // starts, and no other object's.
        [Test]
        public void TheRaceStartSoundsItsObjectsPlayerOnce()
        {
            EventSoundPlayer horn = MakePlayer("horn", 2);
            horn.gameObject.AddComponent<RaceStartSound>();
            EventSoundPlayer other = MakePlayer("gong", 1);
            Frames.Run(1);
            Assert.AreEqual(0, Playing(horn));

            EventBus.Broadcast(RaceEvents.RaceStart);
            Assert.AreEqual(new[] { 1, 0 }, new[] { Playing(horn), Playing(other) });
            Assert.AreEqual(1, FoundationFixture.Logged(3, "RaceStartSound: the race starts: horn sounds ping on 1 of its 2 sources"));
        }
    }
}
