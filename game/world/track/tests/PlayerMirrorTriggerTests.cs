using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    // The trigger hands the player's place on the track to the mirrors, the
    // trackers and the duel's controller, and ignores everyone else.
    [TestFixture]
    public class PlayerMirrorTriggerTests : FollowerTestFixture
    {
        Spline lane;
        PlayerMirrorTrigger trigger;

        [SetUp]
        public void Begin()
        {
            TagProbe.TagDefine(20000, RacerTags.OpponentTag);
            TagProbe.TagDefine(20001, RacerTags.RivalTag);
            SplineGroup group = build.Group("section", 3, 4, 0f);
            lane = group.splines[1];
            trigger = objects.Make("mirror gate").AddComponent<PlayerMirrorTrigger>();
            trigger.firstMirror = objects.Make("mirror a").AddComponent<SplineFollower>();
            trigger.secondMirror = objects.Make("mirror b").AddComponent<SplineFollower>();
            trigger.firstTracker = objects.Make("tracker a").AddComponent<AxisTracker>();
            trigger.secondTracker = objects.Make("tracker b").AddComponent<AxisTracker>();
            trigger.firstTracker.axis = 2;
            trigger.secondTracker.axis = 2;
        }

        Collider Racer(string tag)
        {
            GameObject racer = objects.Make("racer");
            racer.tag = tag;
            var follower = racer.AddComponent<SplineFollower>();
            follower.spline = lane;
            follower.node = lane.nodes[2];
            return racer.AddComponent<BoxCollider>();
        }

        DuelRaceController Duel(string holderName)
        {
            var duel = objects.Make(holderName).AddComponent<DuelRaceController>();
            duel.zoneObjectA = objects.Make("old a");
            duel.zoneObjectB = objects.Make("old b");
            return duel;
        }

        static void ExpectLogged(string line)
        {
            Assert.AreEqual(1, LogProbe.LogEntryCount());
            Assert.AreEqual(line, LogProbe.LogEntryMessage(0));
        }

        [Test]
        public void ThePlayersRacerHandsItsLaneAndNodeToBothMirrorsAndItselfToBothTrackers()
        {
            Collider player = Racer(RacerTags.PlayerTag);
            trigger.OnTriggerEnter(player);
            foreach (SplineFollower mirror in new[] { trigger.firstMirror, trigger.secondMirror })
            {
                Assert.AreSame(lane, mirror.spline);
                Assert.AreSame(lane.nodes[2], mirror.node);
            }
            Assert.AreSame(player.transform, trigger.firstTracker.target);
            Assert.AreSame(player.transform, trigger.secondTracker.target);
            Assert.AreEqual(0, trigger.firstTracker.axis);
            Assert.AreEqual(1, trigger.secondTracker.axis);
            ExpectLogged("PlayerMirrorTrigger: mirror gate hands racer's Lane2 to mirror a and mirror b");
        }

        [TestCase(RacerTags.OpponentTag)]
        [TestCase(RacerTags.RivalTag)]
        public void AnyOtherRacerChangesNothing(string tag)
        {
            DuelRaceController duel = Duel(PlayerMirrorTrigger.DuelObjectName);
            GameObject oldA = duel.zoneObjectA;
            trigger.OnTriggerEnter(Racer(tag));
            Assert.IsNull(trigger.firstMirror.spline);
            Assert.IsNull(trigger.secondMirror.node);
            Assert.IsNull(trigger.firstTracker.target);
            Assert.AreEqual(2, trigger.secondTracker.axis);
            Assert.AreSame(oldA, duel.zoneObjectA);
        }

        [Test]
        public void TheDuelsControllerOnItsNamedObjectGetsBothMirrors()
        {
            DuelRaceController duel = Duel(PlayerMirrorTrigger.DuelObjectName);
            trigger.OnTriggerEnter(Racer(RacerTags.PlayerTag));
            Assert.AreSame(trigger.firstMirror.gameObject, duel.zoneObjectA);
            Assert.AreSame(trigger.secondMirror.gameObject, duel.zoneObjectB);
            ExpectLogged("PlayerMirrorTrigger: mirror gate hands racer's Lane2 to mirror a and mirror b; the duel holds them");
        }

        [Test]
        public void ADuelControllerUnderAnotherNameIsLeftAlone()
        {
            DuelRaceController duel = Duel("another duel");
            GameObject oldB = duel.zoneObjectB;
            trigger.OnTriggerEnter(Racer(RacerTags.PlayerTag));
            Assert.AreSame(oldB, duel.zoneObjectB);
            Assert.AreSame(lane, trigger.secondMirror.spline);
        }

        [Test]
        public void MissingPartsAndARacerWithoutALaneFollowerAreNoFault()
        {
            trigger.secondMirror = null;
            trigger.firstTracker = null;
            Duel(PlayerMirrorTrigger.DuelObjectName);
            GameObject bare = objects.Make("bare");
            bare.tag = RacerTags.PlayerTag;
            trigger.OnTriggerEnter(bare.AddComponent<BoxCollider>());
            Assert.IsNull(trigger.firstMirror.spline);
            Assert.AreSame(bare.transform, trigger.secondTracker.target);
            ExpectLogged("PlayerMirrorTrigger: mirror gate hands bare's no lane to mirror a and nothing; the duel holds them");
        }
    }
}
