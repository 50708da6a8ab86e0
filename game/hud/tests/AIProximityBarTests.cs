using NUnit.Framework;
using OrvexEngine;
using OrvexEngine.Tests;

namespace Game.Tests
{
    public class AIProximityBarTests : RaceTest
    {
        SelectionController roster;
        AIProximityBar bar;
        GameObject player;

        [SetUp]
        public void MakeBar()
        {
            roster = RaceFixture.Make("roster").AddComponent<SelectionController>();
            player = RaceFixture.MakeRacer(RacerTags.PlayerTag, "player").gameObject;
            RaceSession.PlayerObject = player;
            GameObject host = RaceFixture.Make("hud");
            host.SetActive(false);
            bar = host.AddComponent<AIProximityBar>();
            bar.markers = new ToolkitSprite[3];
            for (int i = 0; i < bar.markers.Length; ++i)
                bar.markers[i] = RaceFixture.Make("marker" + i).AddComponent<ToolkitSprite>();
            host.SetActive(true);
        }

        [TearDown]
        public void Clean()
        {
            RaceSession.PlayerObject = null;
            SelectionController.activeCount = SelectionController.defaultActiveCount;
        }

        void Opponents(params Vector3[] positions)
        {
            for (int i = 0; i < positions.Length; ++i)
            {
                RacerController racer = RaceFixture.MakeRacer(RacerTags.OpponentTag, "r" + i);
                racer.stats = racer.GetComponent<RacerLoadout>();
                racer.stats.markerIndex = i;
                racer.transform.position = positions[i];
                roster.Slots[i].racer = racer.gameObject;
            }
            SelectionController.activeCount = positions.Length;
        }

        [Test]
        public void OnlyOpponentsBehindAndInRangeAreShownScaledByDistance()
        {
            Opponents(new Vector3(0f, 0f, -100f), new Vector3(0f, 10f, -10f), new Vector3(0f, 0f, -100.5f));
            bar.Refresh();
            Assert.IsTrue(bar.markers[0].gameObject.activeSelf, "exactly at range");
            Assert.AreEqual(1f, bar.markers[0].transform.localScale.x, 1e-4f);
            Assert.IsTrue(bar.markers[1].gameObject.activeSelf);
            Assert.AreEqual(1.9f, bar.markers[1].transform.localScale.x, 1e-4f, "height does not count: distance 10");
            Assert.AreEqual(1f, bar.markers[1].transform.localScale.z);
            Assert.IsFalse(bar.markers[2].gameObject.activeSelf, "just past range");
        }

        [Test]
        public void OpponentsAheadOrAbeamAreNeverShown()
        {
            Opponents(new Vector3(0f, 0f, 5f), new Vector3(5f, 0f, 0f), new Vector3(-3f, 0f, -1f));
            bar.Refresh();
            Assert.IsFalse(bar.markers[0].gameObject.activeSelf);
            Assert.IsFalse(bar.markers[1].gameObject.activeSelf);
            Assert.IsTrue(bar.markers[2].gameObject.activeSelf);
        }

        [Test]
        public void TheNearestOfASharedMarkerWins()
        {
            Opponents(new Vector3(0f, 0f, -50f), new Vector3(0f, 0f, -20f));
            roster.Slots[1].racer.GetComponent<RacerLoadout>().markerIndex = 0;
            bar.Refresh();
            Assert.AreEqual(1.8f, bar.markers[0].transform.localScale.x, 1e-4f);
            Assert.IsFalse(bar.markers[1].gameObject.activeSelf);
        }

        // A marker shows its opponent's rider: the sprite the rider's
        // definition names as its icon, from the marker's collection. Of two
        // on one marker the nearer one's rider wins; an opponent without a
        // character leaves the marker's sprite alone; a rider whose sprite the
        // collection lacks is reported once and the marker does not go blank.
        [Test]
        public void AMarkerShowsItsOpponentsRiderByTheRidersIcon()
        {
            GameUtility.SetPrefString(GameDataTables.DocumentKey,
                "{\"tables\": [ {\"rider_bolt\": {\"icon\": \"rider_bolt_icon\"}, " +
                "\"rider_mika\": {\"icon\": \"rider_mika_icon\"}, \"rider_ghost\": {\"icon\": \"rider_ghost_icon\"}}, {} ]}");
            GameDataTables.Reset();
            try
            {
                SpriteCollection sprites = RaceFixture.Make("hud sprites").AddComponent<SpriteCollection>();
                sprites.names = new[] { "marker", "rider_bolt_icon", "rider_mika_icon" };
                foreach (ToolkitSprite marker in bar.markers)
                {
                    marker.collection = sprites;
                    marker.SetSprite(1);
                }
                Opponents(new Vector3(0f, 0f, -50f), new Vector3(0f, 0f, -20f), new Vector3(0f, 0f, -30f));
                RacerCharacter far = roster.Slots[0].racer.AddComponent<RacerCharacter>();
                far.characterId = "rider_bolt";
                RacerCharacter near = roster.Slots[1].racer.AddComponent<RacerCharacter>();
                near.characterId = "rider_mika";
                roster.Slots[1].racer.GetComponent<RacerLoadout>().markerIndex = 0;

                bar.Refresh();
                Assert.IsTrue(bar.markers[0].gameObject.activeSelf);
                Assert.AreEqual(3, bar.markers[0].spriteId, "the nearer opponent's rider");
                Assert.IsTrue(bar.markers[2].gameObject.activeSelf);
                Assert.AreEqual(1, bar.markers[2].spriteId, "no character: the marker as it was");

                near.characterId = "rider_ghost";
                bar.Refresh();
                bar.Refresh();
                Assert.AreEqual(2, bar.markers[0].spriteId, "a missing sprite leaves the last rider shown");
                Assert.AreEqual(1, FoundationFixture.Logged(0, "has no sprite rider_ghost_icon for rider_ghost"));
            }
            finally
            {
                GameUtility.SetPrefString(GameDataTables.DocumentKey, string.Empty);
                GameDataTables.Reset();
            }
        }

        [Test]
        public void WithoutARunningRaceTheMarkersHide()
        {
            Opponents(new Vector3(0f, 0f, -10f));
            bar.Refresh();
            Assert.IsTrue(bar.markers[0].gameObject.activeSelf);
            LoopProbe.LoopRunFrames(1, 0.3f);
            Assert.IsFalse(bar.markers[0].gameObject.activeSelf);
        }
    }
}
