using System.Collections.Generic;
using NUnit.Framework;
using OrvexEngine;

namespace Game.Tests
{
    [TestFixture]
    public class ProjectileTests : RaceTest
    {
        RacerController shooter;
        RacerController player;
        ProjectileSettings settings;
        EventLog log;

        [SetUp]
        public void Begin()
        {
            DefinitionRecord.Instance.Initialise(new float[30], new float[30]);
            shooter = RaceFixture.MakeRacer(RacerTags.OpponentTag, "shooter");
            shooter.transform.position = new Vector3(0f, 0f, -100f);
            player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            player.gameObject.AddComponent<SphereCollider>();
            player.transform.position = new Vector3(0f, 0f, 100f);
            settings = RaceFixture.Make("settings").AddComponent<ProjectileSettings>();
            settings.Lifetime = 100f;
            log = new EventLog(PowerupProjectile.ProjectileEnded, PowerupProjectile.ProjectileHitReport);
            Frames.Run(1);
        }

        PowerupProjectile Fire(string kind)
        {
            GameObject go = RaceFixture.Make("projectile");
            go.AddComponent<TestLaneFollower>();
            go.AddComponent<SphereCollider>();
            PowerupProjectile projectile = go.AddComponent<PowerupProjectile>();
            projectile.kind = kind;
            projectile.shooter = shooter.gameObject;
            projectile.settings = settings;
            Frames.Run(1);
            return projectile;
        }

        [TestCase(RacerKinds.Kind1, 397f, false)]
        [TestCase(RacerKinds.Kind1, 398.5f, true)]
        [TestCase("RacerKind2", 398.5f, false)]
        public void OnlyTheFirstKindEndsPastItsMaximumDistance(string kind, float before, bool ends)
        {
            RaceFixture.Session.speed = 100f;
            PowerupProjectile projectile = Fire(kind);
            projectile.distanceTravelled = before;
            Frames.Run(1);
            Assert.AreEqual(before + 2f, projectile.distanceTravelled, 1e-3f);
            Assert.AreEqual(ends, projectile.finished);
            Assert.AreEqual(ends ? 1 : 0, log.Count(PowerupProjectile.ProjectileEnded));
        }

        [Test]
        public void TheShooterAndItsChildrenAreNeverHit()
        {
            PowerupProjectile projectile = Fire("RacerKind2");
            var child = new GameObject("shield");
            child.transform.parent = shooter.transform;
            Collider own = shooter.gameObject.AddComponent<SphereCollider>();
            Collider childCollider = child.AddComponent<SphereCollider>();
            projectile.OnTriggerEnter(own);
            projectile.OnTriggerEnter(childCollider);
            Assert.AreEqual(0, projectile.hitTransforms.Count);
            Assert.IsTrue(projectile.armed);
            Assert.AreEqual(0, log.entries.Count);
        }

        [Test]
        public void ARacerIsDraggedOncePerProjectileObjectAlsoAfterRecycling()
        {
            var recycled = new List<GameObject>();
            GameObject keeper = RaceFixture.Make("launcher");
            PowerupLauncher launcher = keeper.AddComponent<PowerupLauncher>();
            PowerupProjectile projectile = Fire("RacerKind2");
            projectile.recycleCallback = go => { recycled.Add(go); launcher.RecycleProjectile(go); };
            player.transform.position = projectile.transform.position + new Vector3(0f, 0f, 6.9f);
            Frames.Run(2);
            Assert.IsFalse(player.GetComponent<TestLaneFollower>().running);
            Assert.IsTrue(Frames.RunUntil(() => log.Count(PowerupProjectile.ProjectileHitReport) == 1, 80));
            Assert.IsTrue(player.GetComponent<TestLaneFollower>().running);
            CollectionAssert.AreEqual(new[] { player.gameObject }, projectile.pulledRacers);

            projectile.End(null);
            Assert.IsTrue(Frames.RunUntil(() => recycled.Count == 1, 200));
            Assert.IsTrue(projectile.armed);
            Assert.AreEqual(0f, projectile.distanceTravelled);
            player.transform.position = projectile.transform.position;
            Frames.Run(60);
            Assert.AreEqual(1, log.Count(PowerupProjectile.ProjectileHitReport));
        }

        [Test]
        public void AStickyProjectileDisarmsOnARacerAndExplodesThreeSecondsLater()
        {
            settings.EndsOnHit = true;
            PowerupProjectile projectile = Fire(RacerKinds.Kind6);
            projectile.OnTriggerEnter(player.GetComponent<Collider>());
            Assert.IsFalse(projectile.armed);
            Assert.AreEqual(1, log.Count(PowerupProjectile.ProjectileEnded));
            Frames.Run(145);
            Assert.IsFalse(projectile.finished);
            Assert.IsTrue(Frames.RunUntil(() => projectile.finished, 10));
        }

        [Test]
        public void ABlastGrowsItsSphereAndStaysArmedForFiveFrameEnds()
        {
            PowerupProjectile projectile = Fire(RacerKinds.Kind3);
            projectile.End(null);
            Assert.AreEqual(PowerupProjectile.BlastRadius, projectile.GetComponent<SphereCollider>().radius);
            Assert.IsTrue(projectile.finished);
            Frames.Run(4);
            Assert.IsTrue(projectile.armed);
            Frames.Run(1);
            Assert.IsFalse(projectile.armed);
        }

        [Test]
        public void ALaunchBuildsTheKindsModelUnderTheProjectileAndAnnouncesIt()
        {
            var activated = new EventLog(PowerupProjectile.ProjectileActivated);
            GameObject modelPrefab = RaceFixture.Make("model prefab");
            ProjectileVisualSet visuals = RaceFixture.Make("visuals").AddComponent<ProjectileVisualSet>();
            visuals.ModelPrefab = modelPrefab;
            PowerupProjectile projectile = Fire(null);
            System.Action<GameObject> recycle = go => { };
            EventBus.Broadcast(PowerupProjectile.ProjectileLaunch, projectile.gameObject, shooter.gameObject, visuals,
                               "RacerKind2", recycle, 1.5f, true, settings);
            EventBus.Broadcast(PowerupProjectile.ProjectileLaunch, RaceFixture.Make("other"), shooter.gameObject,
                               visuals, "RacerKind4", recycle, 0f, true, settings);
            Assert.IsTrue(Frames.RunUntil(() => projectile.model != null, 10));
            Assert.AreEqual("RacerKind2", projectile.kind);
            Assert.AreSame(projectile.transform, projectile.model.transform.parent);
            Assert.IsTrue(projectile.model.activeSelf);
            Assert.IsTrue(modelPrefab.activeSelf);
            Assert.AreSame(recycle, projectile.recycleCallback);
            Assert.AreEqual(1, activated.Count(PowerupProjectile.ProjectileActivated));
            RaceFixture.created.Add(projectile.model);
        }

        // Victim tag, stat 8, stat 10, the hit scale expected.
        [TestCase(RacerTags.PlayerTag, 0.5f, 0.3f, 0.7f)]
        [TestCase(RacerTags.PlayerTag, 0.5f, 2f, 0f)]
        [TestCase(RacerTags.OpponentTag, 0.5f, 0.3f, 1.5f)]
        [TestCase(RacerTags.RivalTag, 0.5f, 0.3f, 1f)]
        public void TheHitScaleFavoursThePlayerAndGrowsAgainstOpponents(string tag, float strength, float armour,
                                                                       float scale)
        {
            var stats = new float[30];
            stats[PowerupProjectile.StrengthStat] = strength;
            stats[PowerupProjectile.PlayerArmourStat] = armour;
            DefinitionRecord.Instance.Initialise(stats, new float[30]);
            PowerupProjectile projectile = Fire("RacerKind2");
            RacerController victim = tag == RacerTags.PlayerTag ? player : RaceFixture.MakeRacer(tag, "victim");
            projectile.ApplyHit(victim.gameObject);
            var hit = log.Of(PowerupProjectile.ProjectileHitReport)[0].Get<PowerupProjectile.ProjectileHit>(0);
            Assert.AreSame(victim.gameObject, hit.Victim);
            Assert.AreEqual(3f * scale, hit.AmountA, 1e-5f);
            Assert.AreEqual(1f * scale, hit.AmountB, 1e-5f);
        }

        [Test]
        public void AProjectileWhoseLauncherIsGoneIsDestroyedInsteadOfHandedBack()
        {
            GameObject keeper = RaceFixture.Make("launcher");
            PowerupLauncher launcher = keeper.AddComponent<PowerupLauncher>();
            PowerupProjectile projectile = Fire("RacerKind2");
            projectile.recycleCallback = launcher.RecycleProjectile;
            projectile.End(null);
            Object.Destroy(keeper);
            Frames.Run(160);
            Assert.IsTrue(projectile == null);
        }
    }

    [TestFixture]
    public class LauncherTests : RaceTest
    {
        RacerController racer;
        PowerupLauncher launcher;

        [SetUp]
        public void Begin()
        {
            DefinitionRecord.Instance.Initialise(new float[30], new float[30]);
            racer = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player");
            launcher = racer.gameObject.AddComponent<PowerupLauncher>();
            launcher.racer = racer;
        }

        GameObject MakeProjectilePrefab()
        {
            GameObject prefab = RaceFixture.Make("projectile prefab");
            prefab.AddComponent<TestLaneFollower>();
            prefab.SetActive(false);
            return prefab;
        }

        [TestCase(RacerTags.PlayerTag, -1f, 1)]
        [TestCase(RacerTags.PlayerTag, 0f, 1)]
        [TestCase(RacerTags.PlayerTag, 1.4f, 2)]
        [TestCase(RacerTags.PlayerTag, 1.6f, 3)]
        [TestCase(RacerTags.PlayerTag, 5f, 3)]
        [TestCase(RacerTags.OpponentTag, 5f, 1)]
        public void ThePlayersVolleyFollowsItsPerkAndComputerRacersFireOne(string tag, float stat, int size)
        {
            var stats = new float[30];
            stats[PowerupLauncher.VolleyStat] = stat;
            DefinitionRecord.Instance.Initialise(stats, new float[30]);
            racer.tag = tag;
            Assert.AreEqual(size, launcher.VolleySize());
        }

        [TestCase(1.0f, 90f)]
        [TestCase(0f, 90f)]
        [TestCase(30f, 45f)]
        public void AFiredProjectileRunsHalfAgainAsFastAsItsRacerOrNinetyWhenTheRacerCrawls(float racerSpeed,
                                                                                            float expected)
        {
            racer.GetComponent<TestLaneFollower>().speed = racerSpeed;
            GameObject projectile = Object.Instantiate(MakeProjectilePrefab()) as GameObject;
            RaceFixture.created.Add(projectile);
            launcher.RecycleProjectile(projectile);
            var placed = new EventLog(PowerupLauncher.ProjectilePlaced);
            launcher.Fire(racer);
            Assert.IsTrue(Frames.RunUntil(() => placed.Count(PowerupLauncher.ProjectilePlaced) == 1, 10));
            TestLaneFollower follower = projectile.GetComponent<TestLaneFollower>();
            Assert.AreEqual(expected, follower.startSpeed, 1e-4f);
            Assert.IsTrue(follower.running);
            Assert.IsTrue(projectile.activeSelf);
            Assert.AreEqual(RacerTags.PlayerTag, projectile.tag);
            Assert.AreEqual(0, launcher.readyQueue.Count);
        }

        [Test]
        public void TheTablesSettingsOfAKindWinAndSettingsSetOnTheLauncherStandInForAKindWithoutAny()
        {
            var configured = racer.gameObject.AddComponent<ProjectileSettings>();
            var tabled = racer.gameObject.AddComponent<ProjectileSettings>();
            try
            {
                GameDataTables.Instance.SetProjectileSettings(RacerKinds.Kind3, tabled);
                launcher.settings = configured;
                launcher.kind = RacerKinds.Kind3;
                launcher.LoadVisualSet();
                Assert.AreSame(tabled, launcher.Settings);
                launcher.settings = configured;
                launcher.kind = RacerKinds.Kind6;
                launcher.LoadVisualSet();
                Assert.AreSame(configured, launcher.Settings);
                launcher.settings = null;
                launcher.LoadVisualSet();
                Assert.IsNull(launcher.Settings);
            }
            finally
            {
                GameDataTables.Reset();
            }
        }

        [Test]
        public void PreparedProjectilesWaitFarBelowAndRecycledOnesNearerOnceEach()
        {
            var stats = new float[30];
            stats[PowerupLauncher.VolleyStat] = 1f;
            DefinitionRecord.Instance.Initialise(stats, new float[30]);
            launcher.projectilePrefab = MakeProjectilePrefab();
            launcher.Init(racer);
            Assert.IsTrue(Frames.RunUntil(() => launcher.readyQueue.Count == 2, 20));
            foreach (GameObject prepared in launcher.readyQueue)
            {
                RaceFixture.created.Add(prepared);
                Assert.AreEqual(-PowerupLauncher.PreparedDepth, prepared.transform.position.y);
            }
            GameObject flown = Object.Instantiate(launcher.projectilePrefab) as GameObject;
            RaceFixture.created.Add(flown);
            var log = new EventLog(PowerupProjectile.ProjectileDisable);
            launcher.RecycleProjectile(flown);
            launcher.RecycleProjectile(flown);
            Assert.AreEqual(-PowerupLauncher.RecycledDepth, flown.transform.position.y);
            Assert.AreEqual(3, launcher.readyQueue.Count);
            Assert.AreEqual(1, log.Count(PowerupProjectile.ProjectileDisable));
        }
    }
}
