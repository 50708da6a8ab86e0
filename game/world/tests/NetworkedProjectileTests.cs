using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // A projectile fired in a two-device race: the owner's flight under a
    // network id of its own, the other device's passive copy of it, and the
    // copy's end with the flight's.
    [TestFixture]
    public class NetworkedProjectileTests : NetworkFixture
    {
        RacerController racer;
        PowerupLauncher launcher;
        NetObserver racerObserver;

        [SetUp]
        public void Begin()
        {
            RaceFixture.Reset();
            LogProbe.LogStart();
            DefinitionRecord.Instance.Initialise(new float[30], new float[30]);
            racer = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            launcher = racer.gameObject.AddComponent<PowerupLauncher>();
            launcher.racer = racer;
            launcher.projectilePrefab = MakeProjectilePrefab();
        }

        [TearDown]
        public void End()
        {
            RaceFixture.TearDown();
        }

        GameObject MakeProjectilePrefab()
        {
            GameObject prefab = RaceFixture.Make("projectile prefab");
            prefab.AddComponent<SphereCollider>().isTrigger = true;
            prefab.AddComponent<TestLaneFollower>();
            prefab.AddComponent<PowerupProjectile>();
            prefab.AddComponent<ProjectileSettings>();
            prefab.SetActive(false);
            return prefab;
        }

        void MakeRacerNetworked(bool local, int id)
        {
            racerObserver = racer.gameObject.AddComponent<NetObserver>();
            racerObserver.SetIsLocal(local);
            racerObserver.BindTransport();
            racerObserver.SetNetworkId(id);
            DropPrepared();
        }

        // Fires one projectile (prepared and recycled beforehand, as the
        // launcher keeps them) and waits for its placement.
        GameObject FireOne()
        {
            var placed = new EventLog(PowerupLauncher.ProjectilePlaced);
            launcher.Fire(racer);
            Assert.IsTrue(Frames.RunUntil(() => placed.Count(PowerupLauncher.ProjectilePlaced) == 1, 10));
            return placed.Of(PowerupLauncher.ProjectilePlaced)[0].Get<GameObject>(0);
        }

        GameObject Prepared()
        {
            var projectile = (GameObject)Object.Instantiate(launcher.projectilePrefab);
            RaceFixture.created.Add(projectile);
            projectile.GetComponent<PowerupProjectile>().settings = projectile.GetComponent<ProjectileSettings>();
            launcher.RecycleProjectile(projectile);
            return projectile;
        }

        // The prepared projectile of the launcher's own set-up goes: the
        // tests hand it theirs.
        void DropPrepared()
        {
            Assert.IsTrue(Frames.RunUntil(() => launcher.readyQueue.Count == 1, 20));
            Frames.Run(2);
            foreach (GameObject prepared in launcher.readyQueue)
                RaceFixture.created.Add(prepared);
            launcher.readyQueue.Clear();
        }

        // The calls and Destroy notices sent, in order, as "call <name> <values>" and "destroy <id>".
        System.Collections.Generic.List<string> Sent()
        {
            var said = new System.Collections.Generic.List<string>();
            foreach (var message in sent)
            {
                var read = new BluetoothMessage(message.Key);
                byte type = read.ReadByte();
                if (type == NetMessageType.Destroy)
                    said.Add("destroy " + read.ReadInt());
                else if (type == NetMessageType.ObserverCall)
                {
                    int id = read.ReadInt();
                    string name = read.ReadString();
                    // The racer's own calls (its moves) are not the launcher's.
                    if (name == "NetSpawnProjectileMessage")
                        said.Add("call " + id + " " + name + " " + string.Join(",", ValueListCodec.ReadTaggedValues(read)));
                }
            }
            return said;
        }

        static byte[] CallMessage(int id, string callName, params object[] values)
        {
            var message = new BluetoothMessage();
            message.WriteByte(NetMessageType.ObserverCall);
            message.WriteInt(id);
            message.WriteString(callName);
            ValueListCodec.WriteTaggedValues(message, values);
            return message.Data;
        }

        static byte[] DestroyMessage(int id)
        {
            var message = new BluetoothMessage();
            message.WriteByte(NetMessageType.Destroy);
            message.WriteInt(id);
            return message.Data;
        }

        [Test]
        public void EachFlightTakesTheNextIdTheRacerTellsThePeerAndItsRecycleAnnouncesItsEnd()
        {
            MakeRacerNetworked(true, 1001);
            GameObject projectile = Prepared();
            int first = NetworkIds.Next() + 1;

            Assert.AreSame(projectile, FireOne());
            NetObserver flight = projectile.GetComponent<NetObserver>();
            Assert.IsTrue(flight.IsLocal);
            Assert.AreEqual(first, flight.NetworkId);
            Assert.AreSame(flight, core.Observers.Find(first));
            launcher.RecycleProjectile(projectile);
            launcher.RecycleProjectile(projectile);

            // The next flight of the same projectile is a new one: a new id,
            // told again, whose end is announced again.
            Assert.AreSame(projectile, FireOne());
            Assert.AreEqual(first + 1, flight.NetworkId);
            Assert.IsNull(core.Observers.Find(first), "the old id left the table");
            launcher.RecycleProjectile(projectile);
            CollectionAssert.AreEqual(new[]
            {
                "call 1001 NetSpawnProjectileMessage " + first, "destroy " + first,
                "call 1001 NetSpawnProjectileMessage " + (first + 1), "destroy " + (first + 1),
            }, Sent());
            Assert.AreEqual(0, LogsOf(Warning) + LogsOf(Error));
        }

        [Test]
        public void AFlyingProjectileThatIsDestroyedAnnouncesItsEndOnce()
        {
            MakeRacerNetworked(true, 1001);
            GameObject projectile = Prepared();
            FireOne();
            int id = projectile.GetComponent<NetObserver>().NetworkId;
            Object.Destroy(projectile);
            Frames.Run(1);
            CollectionAssert.AreEqual(new[] { "call 1001 NetSpawnProjectileMessage " + id, "destroy " + id }, Sent());
        }

        // Who is told: only a racer networked and owned here tells the peer.
        [TestCase(false, false)]
        [TestCase(true, false)]
        public void ARacerThatIsNotThisDevicesNetworkedRacerTellsNobody(bool networked, bool local)
        {
            if (networked)
                MakeRacerNetworked(local, 2001);
            else
                DropPrepared();
            GameObject projectile = Prepared();
            FireOne();
            Assert.IsNull(projectile.GetComponent<NetObserver>());
            CollectionAssert.IsEmpty(Sent());
        }

        [Test]
        public void TheMoveOfAFlightGoesToThePeerAsItsState()
        {
            MakeRacerNetworked(true, 1001);
            GameObject projectile = Prepared();
            FireOne();
            sent.Clear();
            Frames.Run(10);
            int id = projectile.GetComponent<NetObserver>().NetworkId;
            var states = new System.Collections.Generic.List<float>();
            foreach (var message in sent)
            {
                var read = new BluetoothMessage(message.Key);
                if (read.ReadByte() != NetMessageType.State)
                    continue;
                if (read.ReadInt() != id)
                    continue;
                read.ReadFloat();
                read.ReadFloat();
                read.ReadFloat();
                states.Add(read.ReadFloat());
            }
            Assert.GreaterOrEqual(states.Count, 2);
            Assert.Less(states[0], states[states.Count - 1], "it moves on");
        }

        [Test]
        public void ThePeersCallMakesAPassiveCopyThatGoesWithTheFlightsEnd()
        {
            MakeRacerNetworked(false, 2001);
            var visuals = new GameObject("visuals").AddComponent<ProjectileVisualSet>();
            RaceFixture.created.Add(visuals.gameObject);
            visuals.ModelPrefab = RaceFixture.Make("model");
            launcher.visualSet = visuals;
            var placed = new EventLog(PowerupLauncher.ProjectileCopyPlaced);

            core.Receive(CallMessage(2001, "NetSpawnProjectileMessage", 2002));
            Assert.AreEqual(1, placed.Count(PowerupLauncher.ProjectileCopyPlaced));
            GameObject copy = placed.Of(PowerupLauncher.ProjectileCopyPlaced)[0].Get<GameObject>(0);
            RaceFixture.created.Add(copy);
            NetObserver mirror = copy.GetComponent<NetObserver>();
            Assert.IsFalse(mirror.IsLocal);
            Assert.IsTrue(mirror.ReceivesState);
            Assert.AreSame(mirror, core.Observers.Find(2002));
            Assert.IsTrue(copy.activeSelf);
            Assert.AreEqual(racer.tag, copy.tag);
            Assert.AreEqual(racer.transform.position, copy.transform.position);
            Assert.IsFalse(copy.GetComponent<PowerupProjectile>().enabled);
            Assert.IsFalse(copy.GetComponent<TestLaneFollower>().enabled);
            Assert.IsFalse(copy.GetComponent<Collider>().enabled, "the owner's device finds the hits");
            Assert.AreEqual(1, copy.transform.childCount, "it shows the kind's model");

            Frames.Run(2);
            core.Receive(DestroyMessage(2002));
            Frames.Run(1);
            Assert.IsTrue(copy == null);
            Assert.IsNull(core.Observers.Find(2002));
            Assert.AreEqual(0, LogsOf(Warning) + LogsOf(Error));
        }
    }
}
