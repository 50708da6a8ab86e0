using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class RacerRegistryTests : RaceTest
    {
        RacerRegistry registry;
        int readyCalls;

        [SetUp]
        public void Begin()
        {
            registry = RaceFixture.Make("registry").AddComponent<RacerRegistry>();
            readyCalls = 0;
            registry.RacersReady = () => ++readyCalls;
        }

        [TearDown]
        public void End()
        {
            RacerRegistry.RacerCount = 0;
            RacerRegistry.RemovedOnSetup.Clear();
        }

        RacerReadyFlag Slot(bool withFlag)
        {
            GameObject racer = RaceFixture.Make("racer");
            registry.racerSlots.Add(racer);
            return withFlag ? racer.AddComponent<RacerReadyFlag>() : null;
        }

        [Test]
        public void TheRaceGoesOnOnceEveryCountedRacerIsReady()
        {
            RacerReadyFlag first = Slot(true);
            RacerReadyFlag second = Slot(true);
            Slot(false);
            RacerReadyFlag uncounted = Slot(true);
            RacerRegistry.RacerCount = 3;
            registry.StartCoroutine(registry.CreateWaitForRacersReady());
            Frames.Run(5);
            first.ready = true;
            Frames.Run(5);
            Assert.AreEqual(0, readyCalls);
            second.ready = true;
            Frames.Run(2);
            Assert.AreEqual(1, readyCalls, "the racer without a flag and the uncounted slot do not hold it");
            Assert.IsFalse(uncounted.ready);
        }

        [Test]
        public void ARacerRemovedWhileWaitedForNoLongerHoldsTheRace()
        {
            RacerReadyFlag flag = Slot(true);
            RacerRegistry.RacerCount = 1;
            registry.StartCoroutine(registry.CreateWaitForRacersReady());
            Frames.Run(3);
            Object.Destroy(flag.gameObject);
            Frames.Run(3);
            Assert.AreEqual(1, readyCalls);
        }

        [Test]
        public void AComputerRacerGetsItsFollowerAndShedsTheNamedComponentsOverFrames()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.OpponentTag);
            racer.gameObject.AddComponent<BoxCollider>();
            var driver = racer.gameObject.AddComponent<OpponentDriver>();
            Frames.Run(1);
            driver.follower = null;
            RacerRegistry.RemovedOnSetup.Add(typeof(BoxCollider));
            Assert.IsTrue(FoundationFixture.RunToEnd(registry.CreateSetupRacer(racer.gameObject)));
            Assert.AreSame(racer.GetComponent<TestLaneFollower>(), driver.follower);
            Assert.IsNull(racer.GetComponent<BoxCollider>());
        }

        [Test]
        public void ARacerWithoutADriverIsReportedAndLeftAlone()
        {
            GameObject racer = RaceFixture.Make("plain");
            racer.AddComponent<BoxCollider>();
            RacerRegistry.RemovedOnSetup.Add(typeof(BoxCollider));
            Assert.IsTrue(FoundationFixture.RunToEnd(registry.CreateSetupRacer(racer)));
            registry.SetupRacer(racer);
            Assert.AreEqual(2, FoundationFixture.Logged(0, "plain has no driver"));
            Assert.IsNotNull(racer.GetComponent<BoxCollider>());
        }

        [Test]
        public void ARacerRemovedDuringTheHandOverEndsItQuietly()
        {
            RacerController racer = RaceFixture.MakeRacer(RacerTags.OpponentTag);
            racer.gameObject.AddComponent<BoxCollider>();
            racer.gameObject.AddComponent<OpponentDriver>();
            Frames.Run(1);
            RacerRegistry.RemovedOnSetup.Add(typeof(BoxCollider));
            RacerRegistry.RemovedOnSetup.Add(typeof(SphereCollider));
            int errorsBefore = FoundationFixture.Logged(0, "");
            bool done = false;
            PersistentCoroutineHost.Get().StartCoroutine(Track(registry.CreateSetupRacer(racer.gameObject), () => done = true));
            Frames.Run(1);
            Object.Destroy(racer.gameObject);
            Assert.IsTrue(Frames.RunUntil(() => done, 10));
            Assert.AreEqual(errorsBefore, FoundationFixture.Logged(0, ""), "nothing thrown");
        }

        [Test]
        public void TheRacersATrackMakesFillTheSlotsAndTheComputerRacersAreHandedToTheirDrivers()
        {
            Frames.Run(1);
            GameObject player = RaceFixture.Make("Player");
            RacerReadyFlag playerFlag = player.AddComponent<RacerReadyFlag>();
            var computers = new System.Collections.Generic.List<GameObject>();
            var drivers = new System.Collections.Generic.List<OpponentDriver>();
            for (int i = 0; i < 2; ++i)
            {
                RacerController computer = RaceFixture.MakeRacer(RacerTags.OpponentTag);
                computer.name = "Computer" + i;
                drivers.Add(computer.gameObject.AddComponent<OpponentDriver>());
                computers.Add(computer.gameObject);
            }
            Frames.Run(1);
            foreach (OpponentDriver driver in drivers)
                driver.follower = null;
            EventBus.Broadcast(RaceTrackBundle.RacersMadeEvent, player, computers);
            Assert.AreEqual(3, RacerRegistry.RacerCount);
            CollectionAssert.AreEqual(new[] { player, computers[0], computers[1] }, registry.racerSlots);
            Frames.Run(5);
            Assert.AreEqual(0, readyCalls, "the player's models are not in place yet");
            for (int i = 0; i < 2; ++i)
            {
                Assert.AreSame(computers[i].GetComponent<TestLaneFollower>(), drivers[i].follower);
                Assert.AreEqual(1, FoundationFixture.Logged(3, "RacerRegistry: Computer" + i + " is handed to its driver"));
            }
            playerFlag.ready = true;
            Frames.Run(2);
            Assert.AreEqual(1, readyCalls);
            Assert.AreEqual(1, FoundationFixture.Logged(3, "RacerRegistry: 3 racers are ready"));
            Object.Destroy(registry.gameObject);
            Frames.Run(1);
            EventBus.Broadcast(RaceTrackBundle.RacersMadeEvent, player, computers);
            Assert.AreEqual(1, readyCalls, "a registry gone takes no more racers");
        }

        static System.Collections.IEnumerator Track(System.Collections.IEnumerator routine, System.Action finished)
        {
            yield return PersistentCoroutineHost.Get().StartCoroutine(routine);
            finished();
        }
    }
}
